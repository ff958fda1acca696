import { DashboardPage } from "@/features/reports";

export default function Page() {
  return <DashboardPage />;
}
