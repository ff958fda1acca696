// The accounts page's decisions: the chips and their queries, what each row shows, the footer and
// selection sums (in centavos), and the spreadsheet of the selected rows.

import { boletoStatusLabel, BoletoStatus, type BoletoCharge } from "@/features/billing";
import { csvValue, formatCurrency, formatDateOnly, toCents } from "@/shared/format";
import { moneyCell, type FinanceCsvRow } from "../csv";
import { outstandingCents } from "../money";
import type { FinanceInstallment, InstallmentQuery } from "../records";
import { ACCOUNTS_CSV_HEADER, ACCOUNTS_TEXTS as T, CSV_STATUS_WORDS as W } from "./texts";

export const ACCOUNTS_PER_PAGE = 20;

// "A receber" and "A pagar" ask for what is still to be settled, not for the status "open": a partly
// paid instalment is "partial" and is still owed.
export const ACCOUNTS_FILTER_CHIPS: readonly { label: string; query: InstallmentQuery }[] = [
  { label: "Tudo", query: {} },
  { label: "A receber", query: { direction: "receivable", pending: true } },
  { label: "A pagar", query: { direction: "payable", pending: true } },
  { label: "Vencidos", query: { overdue: true } },
  { label: "Pagos", query: { status: "settled" } },
  { label: "Cancelados", query: { status: "cancelled" } },
];
export const OVERDUE_CHIP = "Vencidos";
export const CANCELLED_CHIP = "Cancelados";

export const ACCOUNTS_FILTER_DEFAULTS = { chip: "Tudo", partyId: "", partyName: "" };

/** The chip's query; a chip name the table does not know queries nothing. */
export const chipQuery = (chip: string): InstallmentQuery | null => ACCOUNTS_FILTER_CHIPS.find((candidate) => candidate.label === chip)?.query ?? null;

const MINUS = "−";
const receivable = (row: FinanceInstallment) => row.direction === "receivable";

/** An amount in currency form without "R$". */
const bareAmount = (cents: number) => formatCurrency(Math.abs(cents) / 100).replace(/^-?R\$\s*/, "");
export const signedAmount = (cents: number) => (cents < 0 ? MINUS : "+") + bareAmount(cents);

export const installmentLabel = (row: FinanceInstallment) => (row.installmentCount !== null && row.installmentCount > 1 ? T.installmentLabel(row.number, row.installmentCount) : null);

/** What the value column shows, in centavos: what is due today when late charges raise it, else what is owed, else the face value. */
export function rowValue(row: FinanceInstallment): { cents: number; lateBase: number | null } {
  const owed = outstandingCents(row);
  const due = toCents(row.dueAmount);
  const sign = receivable(row) ? 1 : -1;
  if (due > owed) return { cents: sign * due, lateBase: owed };
  return { cents: sign * (owed > 0 ? owed : toCents(row.amount)), lateBase: null };
}

export function rowDate(row: FinanceInstallment): { word: string; date: string } {
  const words = T.dateWords;
  if (row.status === "settled") return { word: receivable(row) ? words.received : words.paid, date: row.lastSettledAt ?? row.dueDate };
  if (row.status === "cancelled") return { word: words.wasDue, date: row.dueDate };
  return { word: row.overdue ? words.overdue : words.due, date: row.dueDate };
}

export type RowStatus = { badge: string } | { text: string };

export function rowStatus(row: FinanceInstallment): RowStatus {
  if (row.status === "cancelled") return { badge: "cancelada" };
  if (row.status === "settled") return { badge: receivable(row) ? "recebida" : "paga" };
  if (row.overdue) return { badge: "vencida" };
  if (row.status === "partial") return { text: T.partial(formatCurrency(outstandingCents(row) / 100)) };
  return { badge: receivable(row) ? "a_receber" : "a_vencer" };
}

/** An open or partial row whose slip the bank wrote off is drawn faded, with the badge beside it. */
export const slipCancelled = (row: FinanceInstallment, charge: BoletoCharge | null | undefined) =>
  (row.status === "open" || row.status === "partial") && charge?.status === BoletoStatus.CANCELLED;

/** What is due today over rows not cancelled, receivables in and payables out, in centavos. */
export function openSumCents(rows: readonly FinanceInstallment[]): number {
  return rows.filter((row) => row.status !== "cancelled").reduce((sum, row) => sum + (receivable(row) ? 1 : -1) * toCents(row.dueAmount), 0);
}

export const hasIssuedSlip = (charge: BoletoCharge | null | undefined) => !!charge && charge.status !== BoletoStatus.CANCELLED;

function csvStatus(row: FinanceInstallment): string {
  if (row.status === "cancelled") return W.cancelled;
  if (row.status === "settled") return receivable(row) ? W.received : W.paid;
  if (row.overdue) return W.overdue;
  if (row.status === "partial") return W.partial;
  return receivable(row) ? W.toReceive : W.toPay;
}

/** The spreadsheet's lines, header first, one per selected row in table order. */
export function accountsCsvRows(rows: readonly FinanceInstallment[], charges: ReadonlyMap<string, BoletoCharge>): FinanceCsvRow[] {
  const signed = (row: FinanceInstallment, amount: number) => moneyCell(receivable(row) ? amount : -amount);
  return [
    [...ACCOUNTS_CSV_HEADER],
    ...rows.map((row) => {
      const charge = charges.get(row.id);
      return [
        row.description,
        row.partyName ?? "",
        row.installmentCount !== null && row.installmentCount > 1 ? `${row.number}/${row.installmentCount}` : "",
        csvValue(formatDateOnly(row.dueDate)),
        signed(row, row.amount),
        signed(row, row.dueAmount),
        csvStatus(row),
        charge?.nossoNumero ?? "",
        charge ? boletoStatusLabel(charge.status, "finance") : "",
      ];
    }),
  ];
}
