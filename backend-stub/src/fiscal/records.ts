// The store's fiscal registers on the stand-in: operation natures, NF-e issuers and the
// inutilisation requests sent to SEFAZ.

export type OperationPurpose = "normal" | "complementar" | "ajuste" | "devolucao";

export interface OperationNatureRecord {
  id: string;
  description: string;
  cfopInternal: string;
  cfopInterstate: string;
  csosn: string;
  cst: string | null;
  purpose: OperationPurpose;
  useProductTax: boolean;
  usedByNfce: boolean;
}

export interface FiscalIssuerRecord {
  id: string;
  legalName: string;
  tradeName: string | null;
  cnpj: string;
  ie: string | null;
  uf: string;
  ibgeCityCode: string | null;
  crt: number;
  active: boolean;
  systemKey: "company" | null;
}

export interface NfceInutilizationRecord {
  id: string;
  series: number;
  numberFrom: number;
  numberTo: number;
  createdAt: string;
  statusCode: string;
  protocol: string | null;
  statusMessage: string | null;
}

export interface FiscalBook {
  natures: OperationNatureRecord[];
  issuers: FiscalIssuerRecord[];
  inutilizations: NfceInutilizationRecord[];
}
