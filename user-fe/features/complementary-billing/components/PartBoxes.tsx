import type { ReactNode } from "react";
import { formatCurrency } from "@/shared/format";
import { CALCULATE_TEXTS as T } from "../texts";

export interface PartBoxesProps {
  orderTotal: number;
  nfPart: number;
  ipi: number | null;
  balance: number;
  // Below the NF part and the balance: their status, method and document.
  nfExtra?: ReactNode;
  balanceExtra?: ReactNode;
}

function Box({ label, amount, strong, children }: { label: string; amount: number; strong?: boolean; children?: ReactNode }) {
  return (
    <div role="group" aria-label={label} className="flex flex-col gap-1 rounded-[var(--radius)] border border-border p-3">
      <span className="text-xs text-muted">{label}</span>
      <span className={strong ? "text-lg font-semibold" : "text-lg"}>{formatCurrency(amount)}</span>
      {children}
    </div>
  );
}

// The sale's total and its two parts, side by side.
export function PartBoxes({ orderTotal, nfPart, ipi, balance, nfExtra, balanceExtra }: PartBoxesProps) {
  return (
    <div className="grid gap-3 sm:grid-cols-3">
      <Box label={T.orderTotal} amount={orderTotal} />
      <Box label={T.nfPart} amount={nfPart} strong>
        <span className="text-xs text-muted">{ipi !== null ? T.withIpi(formatCurrency(ipi)) : T.withoutIpi}</span>
        {nfExtra}
      </Box>
      <Box label={T.balance} amount={balance} strong>
        {balanceExtra}
      </Box>
    </div>
  );
}
