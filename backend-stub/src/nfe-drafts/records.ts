// NF-e (model 55) drafts assembled from a Bling sales order: every header and item field carries
// the value the stand-in suggests and, once edited, the user's value; every change is recorded.

export type NfeFieldValue = number | string | null;

export interface NfeField {
  value: NfeFieldValue;
  suggested: NfeFieldValue;
  edited: boolean;
}

export type NfeFieldKind = "money" | "price" | "quantity" | "rate" | "code" | "text";

export const HEADER_FIELDS: Record<string, { kind: NfeFieldKind; label: string }> = {
  freight: { kind: "money", label: "Frete" },
  insurance: { kind: "money", label: "Seguro" },
  otherExpenses: { kind: "money", label: "Outras despesas" },
  discount: { kind: "money", label: "Desconto" },
  modFrete: { kind: "code", label: "Modalidade do frete" },
  natOp: { kind: "text", label: "Natureza (texto)" },
  infCpl: { kind: "text", label: "Informações complementares" },
};

export const ITEM_FIELDS: Record<string, { kind: NfeFieldKind; label: string }> = {
  quantity: { kind: "quantity", label: "Quantidade a faturar" },
  unitPrice: { kind: "price", label: "Preço unitário" },
  discount: { kind: "money", label: "Desconto do item" },
  ncm: { kind: "code", label: "NCM" },
  cfop: { kind: "code", label: "CFOP" },
  icmsCst: { kind: "code", label: "CST do ICMS" },
  csosn: { kind: "code", label: "CSOSN" },
  icmsBase: { kind: "money", label: "Base do ICMS" },
  icmsRate: { kind: "rate", label: "Alíquota do ICMS" },
  ipiCst: { kind: "code", label: "CST do IPI" },
  ipiBase: { kind: "money", label: "Base do IPI" },
  ipiRate: { kind: "rate", label: "Alíquota do IPI" },
  pisCst: { kind: "code", label: "CST do PIS" },
  pisBase: { kind: "money", label: "Base do PIS" },
  pisRate: { kind: "rate", label: "Alíquota do PIS" },
  cofinsCst: { kind: "code", label: "CST da COFINS" },
  cofinsBase: { kind: "money", label: "Base da COFINS" },
  cofinsRate: { kind: "rate", label: "Alíquota da COFINS" },
  cBenef: { kind: "code", label: "cBenef" },
};

type NfeDraftStatus = "rascunho" | "envio_pendente" | "incerto" | "rejeitada" | "autorizada" | "cancelada";

export interface StubNfeDraftItem {
  id: string;
  /** The Bling order item it bills. */
  orderItemId: string;
  code: string;
  description: string;
  label: string;
  ordered: number;
  invoiced: number;
  fields: Record<string, NfeField>;
}

export interface StubNfeDraft {
  id: string;
  storeId: string;
  status: NfeDraftStatus;
  version: number;
  lockReason: string | null;
  sourceRef: string;
  sourceFetchedAt: string;
  issuerId: string;
  issuer: { legalName: string; uf: string; crt: number };
  customer: { name: string; uf: string | null };
  nature: { id: string; description: string };
  header: Record<string, NfeField>;
  items: StubNfeDraftItem[];
  /** The Bling order's own total and what Bling already invoiced of it, in centavos. */
  orderTotalCents: number;
  previouslyInvoicedCents: number;
  createdAt: string;
  createdByName: string;
}

interface StubNfeDraftChange {
  id: string;
  draftId: string;
  action: string;
  field: string | null;
  itemLabel: string | null;
  before: NfeFieldValue;
  after: NfeFieldValue;
  userName: string;
  createdAt: string;
}

export interface NfeDraftsState {
  drafts: StubNfeDraft[];
  changes: StubNfeDraftChange[];
  /** Per store and requestId: the draft a preparation made, with the body it came with. */
  requests: Map<string, { fingerprint: string; draftId: string }>;
}

export const createNfeDraftsState = (): NfeDraftsState => ({ drafts: [], changes: [], requests: new Map() });

export const NFE_DRAFT_MESSAGES = {
  featureOff: "A NF-e não está habilitada nesta loja.",
  notFound: "Rascunho não encontrado.",
  requestId: "requestId inválido: envie um UUID.",
  requestReused: "Este requestId já foi usado com outros dados.",
  orderNumber: "Informe o número do pedido no Bling.",
  issuerInactive: "O emitente está inativo.",
  version: "Informe a versão do rascunho.",
  stale: "O rascunho foi alterado em outro lugar. Recarregue para ver a versão atual.",
  oneChange: "Envie uma alteração por vez: natureId, header ou items.",
  unknownField: (field: string) => `Campo desconhecido: ${field}.`,
  itemNotFound: "Item não encontrado no rascunho.",
  textValue: (label: string) => `${label}: envie o valor como texto.`,
  number: (label: string) => `${label}: informe um número (use vírgula para decimais).`,
  decimals: (label: string, places: number) => `${label}: no máximo ${places} casas decimais.`,
  bound: (label: string) => `${label}: valor fora do limite.`,
  rate: (label: string) => `${label}: de 0 a 100.`,
  length: (label: string, max: number) => `${label}: no máximo ${max} caracteres.`,
  controlCharacter: (label: string) => `${label}: tire os caracteres de controle (invisíveis) do texto.`,
  quantityPositive: (label: string) => `${label}: precisa ser maior que zero.`,
} as const;
