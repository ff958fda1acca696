// The Portuguese texts sent to customers with their boletos. Sums are added in centavos: a
// customer must never read a total off by a centavo.

import { formatCurrency, formatDateOnly, fromCents, toCents } from "@/shared/format";

interface ChargeMessageItem {
  number: number;
  amount: number;
  dueDate: string;
}

export interface ChargeMessageInput {
  customerName: string | null;
  storeName: string | null;
  description: string | null;
  items: readonly ChargeMessageItem[];
  link: string;
  pix?: { copiaECola: string | null };
}

export interface ChargeMessageGroup {
  description: string;
  items: readonly ChargeMessageItem[];
  link: string;
}

export interface MultiTitleMessageInput {
  customerName: string | null;
  groups: readonly ChargeMessageGroup[];
}

const money = (amount: number) => formatCurrency(amount);
const day = (dueDate: string) => formatDateOnly(dueDate);

function sumOfItems(items: readonly { amount: number }[]): number {
  return fromCents(items.reduce((sum, item) => sum + toCents(item.amount), 0));
}

function greeting(customerName: string | null): string[] {
  const firstWord = (customerName ?? "").trim().split(/\s+/)[0] ?? "";
  return [firstWord === "" ? "Olá!" : `Olá, ${firstWord}!`, ""];
}

const instalmentLine = (item: ChargeMessageItem) => `Parcela ${item.number}: ${money(item.amount)}, vence ${day(item.dueDate)}`;

export function buildChargeMessage(input: ChargeMessageInput): string {
  const S = input.storeName ? ` da ${input.storeName}` : "";
  const D = input.description ? ` (${input.description})` : "";
  const { items } = input;
  const single = items.length === 1 ? items[0]! : null;
  const lines = greeting(input.customerName);
  if (input.pix) {
    if (single) lines.push(`Segue a cobrança Pix${S}${D}: ${money(single.amount)}, vencimento ${day(single.dueDate)}.`);
    else lines.push(`Segue a cobrança Pix${S}${D}: ${items.length} parcelas, total de ${money(sumOfItems(items))}.`, ...items.map(instalmentLine));
    if (input.pix.copiaECola) lines.push("", "Pix copia e cola:", input.pix.copiaECola);
    lines.push("", "Para pagar com Pix (QR e copia e cola):", input.link, "", "Depois de pagar, me envie o comprovante, por favor.");
  } else {
    if (single) lines.push(`Segue o boleto${S}${D}: ${money(single.amount)}, vencimento ${day(single.dueDate)}.`);
    else lines.push(`Segue o carnê${S}${D}: ${items.length} boletos, total de ${money(sumOfItems(items))}.`, ...items.map(instalmentLine));
    lines.push("", "Para ver e baixar o PDF:", input.link);
  }
  return lines.join("\n");
}

const allItems = (groups: readonly ChargeMessageGroup[]) => groups.flatMap((group) => group.items);

export function buildMultiTitleMessage({ customerName, groups }: MultiTitleMessageInput): string {
  if (groups.length === 1) {
    const [group] = groups;
    return buildChargeMessage({ customerName, storeName: null, description: group!.description, items: group!.items, link: group!.link });
  }
  const items = allItems(groups);
  const lines = [...greeting(customerName), `Seguem os boletos: ${items.length} boletos, total de ${money(sumOfItems(items))}.`];
  for (const group of groups) {
    lines.push("", `${group.description}:`, ...group.items.map(instalmentLine), `Para ver e baixar o PDF: ${group.link}`);
  }
  return lines.join("\n");
}

export function buildOverdueMessage({ customerName, groups }: MultiTitleMessageInput): string {
  const lines = [...greeting(customerName), "Consta em aberto conosco:"];
  for (const group of groups) {
    for (const item of group.items) lines.push(`${group.description}, parcela ${item.number}: ${money(item.amount)}, venceu ${day(item.dueDate)}`);
  }
  lines.push(`Total: ${money(sumOfItems(allItems(groups)))}, mais os encargos de atraso calculados pelo banco.`, "");
  if (groups.length === 1) lines.push("Para ver e baixar o boleto:", groups[0]!.link);
  else lines.push("Para ver e baixar os boletos:", ...groups.map((group) => `${group.description}: ${group.link}`));
  lines.push("", "Se já pagou, desconsidere e, se puder, me envie o comprovante.");
  return lines.join("\n");
}

// A mail link for the customer's own mail program. Subject and body are percent-encoded: an "&",
// a "#" or a line break in a name, the typeable line or the Pix code would otherwise cut them.
export function mailtoLink(address: string, subject: string, body: string): string {
  return `mailto:${encodeURIComponent(address).replace(/%40/g, "@")}?subject=${encodeURIComponent(subject)}&body=${encodeURIComponent(body)}`;
}
