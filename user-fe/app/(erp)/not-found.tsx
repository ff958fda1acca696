import { NotFoundPage } from "@/features/frame/components/NotFoundPage";

export default function NotFound() {
  return <NotFoundPage />;
}
