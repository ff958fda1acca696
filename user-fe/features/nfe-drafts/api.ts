// NF-e (model 55) drafts that the back-end assembles from a Bling sales order. Nothing here is
// sent to Bling or SEFAZ; every change carries the draft's version, and 409 means it changed elsewhere.

import { apiJson, apiPath, buildQuery } from "@/shared/api";

export type NfeDraftStatus = "rascunho" | "envio_pendente" | "incerto" | "rejeitada" | "autorizada" | "cancelada";
export type NfeFieldValue = number | string | null;

export interface NfeField {
  value: NfeFieldValue;
  suggested: NfeFieldValue;
  edited: boolean;
}

interface NfeTaxValue {
  value: number | null;
}

export interface NfeDraftItem {
  id: string;
  code: string;
  description: string;
  label: string;
  balance: { ordered: number; invoiced: number; available: number; inOtherDrafts: number };
  fields: Record<string, NfeField>;
  products: number;
  icms: NfeTaxValue;
  ipi: NfeTaxValue;
  pis: NfeTaxValue;
  cofins: NfeTaxValue;
}

export type NfeIssueKind = "config" | "limitation" | "validation";

export interface NfeDraftIssue {
  kind: NfeIssueKind;
  blocking: boolean;
  code: string;
  itemId: string | null;
  message: string;
}

export interface NfeDraft {
  id: string;
  status: NfeDraftStatus;
  version: number;
  editable: boolean;
  lockReason: string | null;
  sourceRef: string;
  sourceFetchedAt: string;
  issuer: { legalName: string; uf: string; crt: number };
  customer: { name: string; uf: string | null };
  nature: { id: string; description: string };
  header: Record<string, NfeField>;
  items: NfeDraftItem[];
  totals: { products: number; discount: number; freight: number; ipi: number; icms: number; complete: boolean };
  comparison: { orderTotal: number; previouslyInvoiced: number; thisInvoice: number; difference: number; remainingQuantity: number };
  issues: NfeDraftIssue[];
}

export interface NfeDraftListItem {
  id: string;
  sourceRef: string;
  customerSnapshot: { name: string };
  issuerSnapshot: { legalName: string; uf: string };
  status: NfeDraftStatus;
  total: number;
  createdAt: string;
  createdByName: string;
}

export interface NfeDraftChange {
  id: string;
  action: string;
  field: string | null;
  itemLabel: string | null;
  before: NfeFieldValue;
  after: NfeFieldValue;
  userName: string;
  createdAt: string;
}

export interface NewNfeDraftBody {
  requestId: string;
  issuerId: string;
  natureId: string;
  orderNumber: string;
}

// One change a time; values go as the trimmed text typed, which the back-end reads and checks.
export type NfeDraftChangeBody =
  | { natureId: string }
  | { header: { set: Record<string, string> } }
  | { header: { restore: string[] } }
  | { items: { itemId: string; set: Record<string, string> }[] }
  | { items: { itemId: string; restore: string[] }[] };

const BASE = "/fiscal/nfe-documents";
const send = (method: string, body: unknown): RequestInit => ({ method, body: JSON.stringify(body) });

export const nfeDocumentsApi = {
  listNfeDrafts: (query: { page: number; perPage: number }) => apiJson<{ data: NfeDraftListItem[]; total: number }>(BASE + buildQuery(query)),
  getNfeDraft: (id: string) => apiJson<NfeDraft>(apiPath`/fiscal/nfe-documents/${id}`),
  listNfeDraftChanges: (id: string) => apiJson<NfeDraftChange[]>(apiPath`/fiscal/nfe-documents/${id}/changes`),
  createNfeDraft: (body: NewNfeDraftBody) => apiJson<{ id: string }>(BASE, send("POST", body)),
  updateNfeDraft: (id: string, change: NfeDraftChangeBody, version: number) =>
    apiJson<NfeDraft>(apiPath`/fiscal/nfe-documents/${id}`, send("PATCH", { ...change, version })),
  refreshNfeDraft: (id: string, version: number) => apiJson<NfeDraft>(apiPath`/fiscal/nfe-documents/${id}/refresh`, send("POST", { version })),
};
