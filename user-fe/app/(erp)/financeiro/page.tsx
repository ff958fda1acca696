import { FinanceSummaryPage } from "@/features/finance/components/FinanceSummaryPage";

export default function Page() {
  return <FinanceSummaryPage />;
}
