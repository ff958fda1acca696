import { NewPurchasePage } from "@/features/purchases";

export default function Page() {
  return <NewPurchasePage />;
}
