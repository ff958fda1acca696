import type { ReactNode } from "react";
import { FinanceStartedGate } from "@/features/finance/components/FinanceStartedGate";

export default function Layout({ children }: { children: ReactNode }) {
  return <FinanceStartedGate>{children}</FinanceStartedGate>;
}
