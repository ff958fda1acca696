// Decisions about the boletos of several selected rows: which slips count, whether they can go
// to one customer together, the PDF's name and the rows grouped by title.

import { BoletoStatus, type BoletoCharge } from "@/features/billing";
import type { FinanceInstallment } from "../records";
import { SELECTION_BOLETO_TEXTS as T } from "./batch-texts";

export type SlipsOf = ReadonlyMap<string, BoletoCharge>;

/** Slips of the selected rows that exist and the bank has not written off. */
export const issuedSlips = (rows: readonly FinanceInstallment[], slips: SlipsOf) =>
  rows.flatMap((row) => {
    const slip = slips.get(row.id);
    return slip && slip.status !== BoletoStatus.CANCELLED ? [slip] : [];
  });

/** Selected rows whose slip is open at the bank, with it. */
export const registeredRows = (rows: readonly FinanceInstallment[], slips: SlipsOf) =>
  rows.flatMap((row) => {
    const slip = slips.get(row.id);
    return slip?.status === BoletoStatus.REGISTERED ? [{ row, slip }] : [];
  });

/** Why the open slips cannot go together to one customer, or null when they can. */
export function sendTogetherProblem(registered: readonly { row: FinanceInstallment }[]): string | null {
  if (registered.length === 0) return T.noneOpen;
  const first = registered[0]!.row;
  if (first.partyType !== "customer" || registered.some(({ row }) => row.partyId !== first.partyId)) return T.oneCustomer;
  return null;
}

const noLeadingZeros = (digits: string) => digits.replace(/^0+(?=\d)/, "");

function titleTag(description: string): string | null {
  const invoice = /^NF\s*(\d+)/i.exec(description);
  if (invoice) return "NF" + noLeadingZeros(invoice[1]!);
  const order = /\bPedido\s*(\d+)/i.exec(description);
  if (order) return "P" + noLeadingZeros(order[1]!);
  const proposal = /\bProposta\s*(\d+)/i.exec(description);
  return proposal ? "PR" + noLeadingZeros(proposal[1]!) : null;
}

const UNSAFE_IN_NAMES = /[\\/:*?"<>|\u0000-\u001f]/g;

/** "BOLETOS", the title's tag when all rows are of one title, and the party when all share it. */
export function boletosPdfName(rows: readonly FinanceInstallment[]): string {
  let name = "BOLETOS";
  const first = rows[0];
  if (first && rows.every((row) => row.titleId === first.titleId)) {
    const tag = titleTag(first.description);
    if (tag) name += " " + tag;
  }
  if (first?.partyName && rows.every((row) => row.partyName === first.partyName)) {
    const party = first.partyName.replace(UNSAFE_IN_NAMES, " ").replace(/ {2,}/g, " ").trim().slice(0, 80);
    if (party) name += " - " + party;
  }
  return name + ".pdf";
}

/** Rows grouped by title in table order. */
export function byTitle<T extends { row: FinanceInstallment }>(items: readonly T[]): T[][] {
  const groups = new Map<string, T[]>();
  for (const item of items) groups.set(item.row.titleId, [...(groups.get(item.row.titleId) ?? []), item]);
  return [...groups.values()];
}
