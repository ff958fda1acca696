import { MonthClosingPage } from "@/features/finance/components/MonthClosingPage";

export default function Page() {
  return <MonthClosingPage />;
}
