import { BOUND_TEXTS, instalmentsProblem, lineTotalCents, MAX_AMOUNT_CENTS, readBrDecimal, readTypedAmount, readTypedQuantity, quantityProblem, toDecimalText } from "@/shared/format";
import type { PurchaseRequest, Supplier } from "./api";
import { PURCHASE_TEXTS as T } from "./texts";

// A line of the new purchase form; quantity and unit cost are the texts as typed.
export interface PurchaseLine {
  line: number;
  productId: string | null;
  productName: string;
  quantity: string;
  unitCost: string;
}

export interface PurchaseForm {
  supplierId: string | null;
  supplierText: string;
  documentNumber: string;
  issueDate: string;
  dueDate: string;
  installments: string;
  lines: PurchaseLine[];
}

export const PURCHASES_PER_PAGE = 20;
export const SUPPLIER_SUGGESTIONS = 50;

export function emptyLine(line: number): PurchaseLine {
  return { line, productId: null, productName: "", quantity: "1", unitCost: "0" };
}

// The one Brazilian reading of typed numbers ("1.500" is 1500, "1,5" one and a half, "1.5" from a
// keypad one and a half); blank is 0 and a text that is no number is NaN, which the bounds refuse.
export function readDecimalText(text: string): number {
  const typed = readBrDecimal(text);
  return typed.kind === "number" ? typed.value : typed.kind === "blank" ? 0 : Number.NaN;
}

/** A quantity bought is above 0: the least its field takes is a gram of a kilo. */
export const PURCHASE_QUANTITY_RULES = { min: 0.001 } as const;

// The unit cost by the money rule its field shows: blank is 0, a text the rule refuses (also a
// cost below 0) is NaN, which no line total takes.
const readUnitCost = (text: string) => {
  const typed = readTypedAmount(text);
  return typed.kind === "number" ? typed.value : typed.kind === "blank" ? 0 : Number.NaN;
};
const unitCostProblem = (text: string) => {
  const typed = readTypedAmount(text);
  return typed.kind === "refused" ? typed.problem : null;
};

// Only the same letters in the same case select a known supplier; anything else is a new one.
export function matchSupplier(text: string, suppliers: readonly Supplier[]): string | null {
  return suppliers.find((supplier) => supplier.name === text)?.id ?? null;
}

export type PickResult = { lines: PurchaseLine[] } | { error: string };

export function pickProduct(lines: readonly PurchaseLine[], line: number, product: { id: string; name: string; cost?: unknown }): PickResult {
  if (lines.some((other) => other.line !== line && other.productId === product.id)) return { error: T.productTaken };
  const cost = typeof product.cost === "number" && Number.isFinite(product.cost) ? product.cost : 0;
  return {
    lines: lines.map((entry) => (entry.line === line ? { ...entry, productId: product.id, productName: product.name, unitCost: toDecimalText(cost) } : entry)),
  };
}

// Empty: one payable. Otherwise a whole number as typed ("2,5" is no count, not 2 nor 25), which
// the bounds refuse unless it is 1 to 60.
export function readInstallments(text: string): number {
  const trimmed = text.trim();
  if (trimmed === "") return 1;
  return /^\d+$/.test(trimmed) ? Number(trimmed) : Number.NaN;
}

// The quantity by the rule its field shows: a text the field refuses (no number, below the least,
// a decimal too many, past the bound) is NaN, which no line total takes.
const readQuantity = (text: string) => {
  const typed = readTypedQuantity(text, PURCHASE_QUANTITY_RULES);
  return typed.kind === "number" ? typed.value : Number.NaN;
};

// A line whose quantity or cost the fields refuse, or past the largest amount, counts as 0 here; registering refuses it.
const lineCents = (line: PurchaseLine) => lineTotalCents(readQuantity(line.quantity), readUnitCost(line.unitCost));

export function purchaseTotalCents(lines: readonly PurchaseLine[]): number {
  return lines.reduce((sum, line) => sum + (lineCents(line) ?? 0), 0);
}

// The bounds every form shares, after the Part's own checks: quantity, cost, line and document
// totals, and instalments of at least one centavo each, at most 60.
function boundsError(form: Pick<PurchaseForm, "lines" | "installments">): string | null {
  for (const line of form.lines) {
    const problem = quantityProblem(readDecimalText(line.quantity), { integer: false }) ?? unitCostProblem(line.unitCost);
    if (problem) return problem;
    if (lineCents(line) === null) return BOUND_TEXTS.lineTotalTooLarge;
  }
  const totalCents = purchaseTotalCents(form.lines);
  if (totalCents > MAX_AMOUNT_CENTS) return BOUND_TEXTS.totalTooLarge;
  return instalmentsProblem(readInstallments(form.installments), totalCents);
}

// The first fault in the order the form checks them, or null.
export function purchaseError(form: Pick<PurchaseForm, "supplierId" | "supplierText" | "lines" | "installments">): string | null {
  if (form.supplierId === null && form.supplierText.trim() === "") return T.supplierRequired;
  if (form.lines.some((line) => line.productId === null)) return T.productRequired;
  if (form.lines.some((line) => readDecimalText(line.quantity) <= 0)) return T.quantityPositive;
  return boundsError(form);
}

export function purchaseRequest(form: PurchaseForm): PurchaseRequest {
  const documentNumber = form.documentNumber.trim();
  return {
    ...(form.supplierId !== null ? { supplierId: form.supplierId } : { supplierName: form.supplierText.trim() }),
    ...(documentNumber !== "" ? { documentNumber } : {}),
    issueDate: form.issueDate,
    dueDate: form.dueDate,
    installments: readInstallments(form.installments),
    // The unit cost goes as read, without a test of its own.
    items: form.lines.map((line) => ({ productId: line.productId!, quantity: readDecimalText(line.quantity), unitCost: readUnitCost(line.unitCost) })),
  };
}
