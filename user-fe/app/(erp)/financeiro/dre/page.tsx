import { DrePage } from "@/features/finance/components/DrePage";

export default function Page() {
  return <DrePage />;
}
