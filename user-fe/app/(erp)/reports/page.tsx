import { routes, RouteReplace } from "@/shared/routes";

export default function Page() {
  return <RouteReplace to={routes.reports.sales} />;
}
