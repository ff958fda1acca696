// How the stand-in assembles a draft from a Bling order and answers it: the suggested values, the
// taxes of each line, the totals, the comparison with the order and the pending issues.

import type { BlingOrder, BlingOrderItem } from "../bling/records.js";
import { lineCents, reaisOf } from "../bling/decimal.js";
import type { FiscalIssuerRecord, OperationNatureRecord } from "../fiscal/records.js";
import { HEADER_FIELDS, ITEM_FIELDS, type NfeField, type NfeFieldValue, type StubNfeDraft, type StubNfeDraftItem } from "./records.js";

const SIMPLES_CRT = new Set([1, 4]);
const field = (suggested: NfeFieldValue): NfeField => ({ value: suggested, suggested, edited: false });

const available = (item: { ordered: number; invoiced: number }) => Math.max(0, round4(item.ordered - item.invoiced));
const round4 = (value: number) => Math.round(value * 10_000) / 10_000;

export function headerSuggestions(nature: OperationNatureRecord): Record<string, NfeFieldValue> {
  return { freight: 0, insurance: 0, otherExpenses: 0, discount: 0, modFrete: "9", natOp: nature.description, infCpl: null };
}

export function itemSuggestions(orderItem: BlingOrderItem, issuer: FiscalIssuerRecord, nature: OperationNatureRecord, customerUf: string | null): Record<string, NfeFieldValue> {
  const quantity = available({ ordered: orderItem.quantity, invoiced: orderItem.invoiced });
  const products = reaisOf(lineCents(quantity, orderItem.unitPrice) ?? 0);
  const interstate = customerUf !== null && customerUf !== issuer.uf;
  const simples = SIMPLES_CRT.has(issuer.crt);
  return {
    quantity,
    unitPrice: orderItem.unitPrice,
    discount: 0,
    ncm: orderItem.ncm,
    cfop: interstate ? nature.cfopInterstate : nature.cfopInternal,
    icmsCst: simples ? null : (nature.cst ?? "00"),
    csosn: simples ? nature.csosn : null,
    icmsBase: simples ? null : products,
    icmsRate: simples ? null : interstate ? 12 : 18,
    ipiCst: "53",
    ipiBase: 0,
    ipiRate: 0,
    pisCst: simples ? "49" : "01",
    pisBase: products,
    pisRate: simples ? 0 : 0.65,
    cofinsCst: simples ? "49" : "01",
    cofinsBase: products,
    cofinsRate: simples ? 0 : 3,
    cBenef: null,
  };
}

export function draftItemFrom(orderItem: BlingOrderItem, position: number, suggestions: Record<string, NfeFieldValue>): StubNfeDraftItem {
  return {
    id: `${orderItem.id}-line`,
    orderItemId: orderItem.id,
    code: orderItem.code,
    description: orderItem.description,
    label: `Item ${position} (${orderItem.code})`,
    ordered: orderItem.quantity,
    invoiced: orderItem.invoiced,
    fields: Object.fromEntries(Object.keys(ITEM_FIELDS).map((key) => [key, field(suggestions[key] ?? null)])),
  };
}

export function headerFrom(suggestions: Record<string, NfeFieldValue>): Record<string, NfeField> {
  return Object.fromEntries(Object.keys(HEADER_FIELDS).map((key) => [key, field(suggestions[key] ?? null)]));
}

export function orderTotals(order: BlingOrder): { orderTotalCents: number; previouslyInvoicedCents: number } {
  let orderTotalCents = 0;
  let previouslyInvoicedCents = 0;
  for (const item of order.items) {
    orderTotalCents += lineCents(item.quantity, item.unitPrice) ?? 0;
    previouslyInvoicedCents += lineCents(item.invoiced, item.unitPrice) ?? 0;
  }
  return { orderTotalCents, previouslyInvoicedCents };
}

/** A new suggestion replaces the value of a field the user did not edit; an edited one keeps the user's value. */
export function resuggest(target: Record<string, NfeField>, suggestions: Record<string, NfeFieldValue>): void {
  for (const [key, current] of Object.entries(target)) {
    const suggested = suggestions[key] ?? null;
    target[key] = current.edited ? { ...current, suggested } : field(suggested);
  }
}

/** A field's current value; a field missing from the record reads as empty. */
const v = (fields: Record<string, NfeField>, key: string): NfeFieldValue => fields[key]?.value ?? null;
const numberOf = (value: NfeFieldValue): number | null => (typeof value === "number" ? value : null);
const centsOf = (value: NfeFieldValue) => Math.round((numberOf(value) ?? 0) * 100);

// A tax is its base times its rate when both are known; under the Simples Nacional a CSOSN
// without a base means the ICMS is paid in the monthly guide, so the note carries none.
function taxCents(base: NfeFieldValue, rate: NfeFieldValue): number | null {
  const b = numberOf(base);
  const r = numberOf(rate);
  if (b === null || r === null) return null;
  return Number((BigInt(Math.round(b * 100)) * BigInt(Math.round(r * 10_000)) + 500_000n) / 1_000_000n);
}

function lineAnswer(item: StubNfeDraftItem, inOtherDrafts: number) {
  const f = item.fields;
  const productsCents = lineCents(numberOf(v(f, "quantity")) ?? 0, numberOf(v(f, "unitPrice")) ?? 0) ?? 0;
  const icmsCents = v(f, "csosn") !== null && v(f, "icmsBase") === null ? 0 : taxCents(v(f, "icmsBase"), v(f, "icmsRate"));
  const taxes = {
    icms: icmsCents,
    ipi: taxCents(v(f, "ipiBase"), v(f, "ipiRate")),
    pis: taxCents(v(f, "pisBase"), v(f, "pisRate")),
    cofins: taxCents(v(f, "cofinsBase"), v(f, "cofinsRate")),
  };
  return {
    productsCents,
    taxes,
    answer: {
      id: item.id,
      code: item.code,
      description: item.description,
      label: item.label,
      balance: { ordered: item.ordered, invoiced: item.invoiced, available: available(item), inOtherDrafts },
      fields: f,
      products: reaisOf(productsCents),
      icms: { value: taxes.icms === null ? null : reaisOf(taxes.icms) },
      ipi: { value: taxes.ipi === null ? null : reaisOf(taxes.ipi) },
      pis: { value: taxes.pis === null ? null : reaisOf(taxes.pis) },
      cofins: { value: taxes.cofins === null ? null : reaisOf(taxes.cofins) },
    },
  };
}

const CODE_FORMS: Record<string, { pattern: RegExp; message: string }> = {
  modFrete: { pattern: /^[0-49]$/, message: "Modalidade do frete: um dígito de 0 a 4 ou 9." },
  ncm: { pattern: /^\d{8}$/, message: "NCM precisa ter 8 dígitos." },
  cfop: { pattern: /^[1-7]\d{3}$/, message: "CFOP precisa ter 4 dígitos começando de 1 a 7." },
  icmsCst: { pattern: /^\d{2}$/, message: "CST do ICMS precisa ter 2 dígitos." },
  ipiCst: { pattern: /^\d{2}$/, message: "CST do IPI precisa ter 2 dígitos." },
  pisCst: { pattern: /^\d{2}$/, message: "CST do PIS precisa ter 2 dígitos." },
  cofinsCst: { pattern: /^\d{2}$/, message: "CST da COFINS precisa ter 2 dígitos." },
  csosn: { pattern: /^\d{3}$/, message: "CSOSN precisa ter 3 dígitos." },
  cBenef: { pattern: /^[A-Z]{2}\d{6}$/, message: "cBenef: duas letras maiúsculas e 6 dígitos." },
};

type Issue = { kind: "config" | "limitation" | "validation"; blocking: boolean; code: string; itemId: string | null; message: string };

function draftIssues(draft: StubNfeDraft): Issue[] {
  const issues: Issue[] = [];
  const formProblem = (key: string, value: NfeFieldValue, itemId: string | null, prefix: string) => {
    const form = CODE_FORMS[key];
    if (form && typeof value === "string" && !form.pattern.test(value)) {
      issues.push({ kind: "validation", blocking: true, code: `${key}_format`, itemId, message: prefix + form.message });
    }
  };
  for (const [key, current] of Object.entries(draft.header)) formProblem(key, current.value, null, "");
  const simples = SIMPLES_CRT.has(draft.issuer.crt);
  for (const item of draft.items) {
    const prefix = `${item.label}: `;
    if (v(item.fields, "ncm") === null) {
      issues.push({ kind: "config", blocking: true, code: "item_ncm_missing", itemId: item.id, message: `${prefix}o produto não tem NCM no cadastro.` });
    }
    const taxCode = simples ? "csosn" : "icmsCst";
    if (v(item.fields, taxCode) === null) {
      issues.push({ kind: "config", blocking: true, code: `${taxCode}_missing`, itemId: item.id, message: `${prefix}${ITEM_FIELDS[taxCode]!.label} não informado.` });
    }
    for (const [key, current] of Object.entries(item.fields)) formProblem(key, current.value, item.id, prefix);
    const quantity = numberOf(v(item.fields, "quantity"));
    if (quantity !== null && quantity > available(item)) {
      issues.push({ kind: "validation", blocking: true, code: "quantity_above_balance", itemId: item.id, message: `${prefix}quantidade acima do saldo do pedido.` });
    }
  }
  if (draft.customer.uf !== null && draft.customer.uf !== draft.issuer.uf) {
    issues.push({ kind: "limitation", blocking: false, code: "difal_not_computed", itemId: null, message: "DIFAL e FCP de venda interestadual ainda não são calculados aqui." });
  }
  return issues;
}

/** The draft as the routes answer it; `inOtherDrafts` gives, per order item, what other open drafts bill of it. */
export function draftAnswer(draft: StubNfeDraft, inOtherDrafts: (orderItemId: string) => number) {
  const lines = draft.items.map((item) => lineAnswer(item, inOtherDrafts(item.orderItemId)));
  const h = draft.header;
  const productsCents = lines.reduce((sum, line) => sum + line.productsCents, 0);
  const discountCents = centsOf(v(h, "discount")) + draft.items.reduce((sum, item) => sum + centsOf(v(item.fields, "discount")), 0);
  const sumOf = (tax: "icms" | "ipi" | "pis" | "cofins") => lines.reduce((sum, line) => sum + (line.taxes[tax] ?? 0), 0);
  const ipiCents = sumOf("ipi");
  const thisInvoiceCents = productsCents - discountCents + centsOf(v(h, "freight")) + centsOf(v(h, "insurance")) + centsOf(v(h, "otherExpenses")) + ipiCents;
  const billed = draft.items.reduce((sum, item) => sum + (numberOf(v(item.fields, "quantity")) ?? 0), 0);
  const remaining = draft.items.reduce((sum, item) => sum + available(item), 0) - billed;
  return {
    id: draft.id,
    status: draft.status,
    version: draft.version,
    editable: draft.status === "rascunho",
    lockReason: draft.lockReason,
    sourceRef: draft.sourceRef,
    sourceFetchedAt: draft.sourceFetchedAt,
    issuer: draft.issuer,
    customer: draft.customer,
    nature: draft.nature,
    header: draft.header,
    items: lines.map((line) => line.answer),
    totals: {
      products: reaisOf(productsCents),
      discount: reaisOf(discountCents),
      freight: reaisOf(centsOf(v(h, "freight"))),
      ipi: reaisOf(ipiCents),
      icms: reaisOf(sumOf("icms")),
      complete: lines.every((line) => line.productsCents === 0 || Object.values(line.taxes).every((tax) => tax !== null)),
    },
    comparison: {
      orderTotal: reaisOf(draft.orderTotalCents),
      previouslyInvoiced: reaisOf(draft.previouslyInvoicedCents),
      thisInvoice: reaisOf(thisInvoiceCents),
      difference: reaisOf(draft.orderTotalCents - draft.previouslyInvoicedCents - thisInvoiceCents),
      remainingQuantity: round4(remaining),
    },
    issues: draftIssues(draft),
  };
}
