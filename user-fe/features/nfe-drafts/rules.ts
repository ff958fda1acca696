// The NF-e draft's fields, labels and the texts made from its records.

import type { NfeDraftChange, NfeDraftItem, NfeDraftStatus, NfeFieldValue, NfeIssueKind } from "./api";
import { NFE_DRAFT_TEXTS as T } from "./texts";

type NfeFieldKind = "money" | "price" | "quantity" | "rate" | "code" | "text";

export interface NfeFieldSpec {
  key: string;
  kind: NfeFieldKind;
  label: string;
}

const NFE_DRAFT_STATUS_LABELS: Record<NfeDraftStatus, string> = {
  rascunho: "Rascunho",
  envio_pendente: "Envio pendente",
  incerto: "Resultado incerto",
  rejeitada: "Rejeitada",
  autorizada: "Autorizada",
  cancelada: "Cancelada",
};

export const nfeDraftStatusLabel = (status: string) => NFE_DRAFT_STATUS_LABELS[status as NfeDraftStatus] ?? status;

// In display order; "Informações complementares" goes full width after the others.
export const NFE_HEADER_FIELDS: readonly NfeFieldSpec[] = [
  { key: "freight", kind: "money", label: "Frete" },
  { key: "insurance", kind: "money", label: "Seguro" },
  { key: "otherExpenses", kind: "money", label: "Outras despesas" },
  { key: "discount", kind: "money", label: "Desconto" },
  { key: "modFrete", kind: "code", label: "Modalidade do frete" },
  { key: "natOp", kind: "text", label: "Natureza (texto)" },
  { key: "infCpl", kind: "text", label: "Informações complementares" },
];

const NFE_ITEM_FIELDS: readonly NfeFieldSpec[] = [
  { key: "quantity", kind: "quantity", label: "Quantidade a faturar" },
  { key: "unitPrice", kind: "price", label: "Preço unitário" },
  { key: "discount", kind: "money", label: "Desconto do item" },
  { key: "ncm", kind: "code", label: "NCM" },
  { key: "cfop", kind: "code", label: "CFOP" },
  { key: "icmsCst", kind: "code", label: "CST do ICMS" },
  { key: "csosn", kind: "code", label: "CSOSN" },
  { key: "icmsBase", kind: "money", label: "Base do ICMS" },
  { key: "icmsRate", kind: "rate", label: "Alíquota do ICMS" },
  { key: "ipiCst", kind: "code", label: "CST do IPI" },
  { key: "ipiBase", kind: "money", label: "Base do IPI" },
  { key: "ipiRate", kind: "rate", label: "Alíquota do IPI" },
  { key: "pisCst", kind: "code", label: "CST do PIS" },
  { key: "pisBase", kind: "money", label: "Base do PIS" },
  { key: "pisRate", kind: "rate", label: "Alíquota do PIS" },
  { key: "cofinsCst", kind: "code", label: "CST da COFINS" },
  { key: "cofinsBase", kind: "money", label: "Base da COFINS" },
  { key: "cofinsRate", kind: "rate", label: "Alíquota da COFINS" },
  { key: "cBenef", kind: "code", label: "cBenef" },
];

export const NFE_ISSUE_KINDS: readonly { kind: NfeIssueKind; title: string; hint: string }[] = [
  { kind: "config", title: "Configuração", hint: "Dado que a loja ainda não preencheu (emitente, natureza, produto)." },
  { kind: "limitation", title: "Limitação do sistema", hint: "Ainda não é calculado aqui; não depende de você." },
  { kind: "validation", title: "Validação fiscal", hint: "Inconsistência no que está preenchido." },
];

// The fields of the expanded row of an item, in their order.
export const NFE_ITEM_TAX_FIELD_KEYS = ["discount", "icmsBase", "icmsRate", "ipiCst", "ipiBase", "ipiRate", "pisCst", "pisBase", "pisRate", "cofinsCst", "cofinsBase", "cofinsRate", "cBenef"] as const;

const specOf = (key: string) => NFE_HEADER_FIELDS.find((spec) => spec.key === key) ?? NFE_ITEM_FIELDS.find((spec) => spec.key === key);
export const itemFieldSpec = (key: string) => NFE_ITEM_FIELDS.find((spec) => spec.key === key)!;
export const headerFieldSpec = (key: string) => NFE_HEADER_FIELDS.find((spec) => spec.key === key)!;

// The issuer's tax regime: CRT 1 and 4 (Simples Nacional, MEI) use CSOSN, the others the CST.
export const usesCsosn = (crt: number) => crt === 1 || crt === 4;

/** A stored value as the input shows it: numbers with a decimal comma, nothing for an empty value. */
export function fieldText(value: NfeFieldValue): string {
  if (value === null) return "";
  return typeof value === "number" ? String(value).replace(".", ",") : value;
}

/** The trimmed text to save, or null when it says what the field already holds ("10" over 10 sends nothing). */
export function changedText(typed: string, current: NfeFieldValue): string | null {
  const trimmed = typed.trim();
  return trimmed === fieldText(current) ? null : trimmed;
}

const shown = (value: NfeFieldValue) => (value === null || value === "" ? T.empty_ : fieldText(value));

/** One line of the draft's history, before the user and the moment. */
export function describeDraftChange(change: Pick<NfeDraftChange, "action" | "field" | "itemLabel" | "before" | "after">): string {
  switch (change.action) {
    case "created":
      return T.created_;
    case "refresh":
      return T.refreshed;
    case "nature_changed":
      return T.natureChanged(shown(change.before), shown(change.after));
  }
  const field = change.field === null ? "" : (specOf(change.field)?.label ?? change.field);
  const prefix = change.itemLabel === null ? "" : `${change.itemLabel}: `;
  return change.action === "restore" ? prefix + T.restored(field, shown(change.after)) : prefix + T.editedChange(field, shown(change.before), shown(change.after));
}

/** Whether some item with products above zero has no value for this tax: the total then reads "falta". */
export const taxMissing = (items: readonly NfeDraftItem[], tax: "ipi" | "icms") => items.some((item) => item.products > 0 && item[tax].value === null);
