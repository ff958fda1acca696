import { RootRedirect } from "@/features/frame/components/RootRedirect";

export default function RootPage() {
  return <RootRedirect />;
}
