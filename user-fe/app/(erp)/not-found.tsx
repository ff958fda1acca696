import { NotFoundPage } from "@/features/frame";

export default function NotFound() {
  return <NotFoundPage />;
}
