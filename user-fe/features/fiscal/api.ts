// The store's fiscal registers that its invoices rely on: operation natures and NF-e issuers.

import { apiJson, apiPath } from "@/shared/api";

export type OperationPurpose = "normal" | "complementar" | "ajuste" | "devolucao";

export interface OperationNature {
  id: string;
  description: string;
  // Stored as sent, with or without the point.
  cfopInternal: string;
  cfopInterstate: string;
  csosn: string;
  // Only for the normal regime.
  cst: string | null;
  purpose: OperationPurpose;
  // The product's own CFOP and CSOSN win when the product has them.
  useProductTax: boolean;
  // The nature every NFC-e carries.
  usedByNfce: boolean;
}

export interface OperationNatureBody {
  description: string;
  cfopInternal: string;
  cfopInterstate: string;
  csosn: string;
  cst: string | null;
  purpose: OperationPurpose;
  useProductTax: boolean;
}

export interface FiscalIssuer {
  id: string;
  legalName: string;
  tradeName: string | null;
  cnpj: string;
  ie: string | null;
  uf: string;
  ibgeCityCode: string | null;
  crt: number;
  active: boolean;
  // "company" for the issuer that mirrors the company data.
  systemKey: string | null;
}

export interface FiscalIssuerBody {
  ie: string | null;
  crt: number;
  legalName: string;
  tradeName: string | null;
  uf: string;
  ibgeCityCode: string | null;
}

const send = (method: string, body: unknown): RequestInit => ({ method, body: JSON.stringify(body) });

export const operationNaturesApi = {
  listOperationNatures: () => apiJson<OperationNature[]>("/fiscal/operation-natures"),
  createOperationNature: (body: OperationNatureBody) => apiJson<unknown>("/fiscal/operation-natures", send("POST", body)),
  updateOperationNature: (id: string, body: OperationNatureBody) => apiJson<unknown>(apiPath`/fiscal/operation-natures/${id}`, send("PATCH", body)),
  setNfceNature: (natureId: string) => apiJson<unknown>("/fiscal/operation-natures/nfce", send("PUT", { natureId })),
};

export const fiscalIssuersApi = {
  listFiscalIssuers: () => apiJson<FiscalIssuer[]>("/fiscal/issuers"),
  // The CNPJ goes only on creation: another CNPJ is another issuer.
  createFiscalIssuer: (body: FiscalIssuerBody & { cnpj: string }) => apiJson<unknown>("/fiscal/issuers", send("POST", body)),
  updateFiscalIssuer: (id: string, body: FiscalIssuerBody & { active: boolean }) => apiJson<unknown>(apiPath`/fiscal/issuers/${id}`, send("PATCH", body)),
};
