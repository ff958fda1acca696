import { RootRedirect } from "@/features/frame";

export default function RootPage() {
  return <RootRedirect />;
}
