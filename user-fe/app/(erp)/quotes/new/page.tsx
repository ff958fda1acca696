import { NewQuotePage } from "@/features/quotes/components/NewQuotePage";

export default function Page() {
  return <NewQuotePage />;
}
