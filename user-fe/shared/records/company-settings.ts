import type { CustomerAddress } from "@/shared/format";
import type { AssetConfig } from "./customer";

// The store's company, fiscal and behaviour settings. Many layers read them (receipts, the
// counter, quotes, customers' assets, invoices, finance), so the record lives here rather than
// inside the settings feature.

type TaxRegime = "simples" | "presumido" | "real";
type FiscalEnvironment = "homologacao" | "producao";
type ReceiptPaper = "bobina80" | "bobina58" | "a4";
type CertificateStatus = "valid" | "expired" | "missing";

// A Bling business unit that issues the NF of an order whose customer lives in one of
// `customerUfs` (empty: every other state).
export interface BlingIssuerUnit {
  unitId: number;
  name: string;
  cnpj: string;
  uf: string;
  customerUfs: string[];
}

export interface CompanySettings {
  name: string;
  tradeName: string;
  shortName: string | null;
  cnpj: string;
  ie: string;
  email: string;
  phone: string;
  whatsapp: string;
  pixKey: string | null;
  instagram: string;
  website: string;
  ccm: string;
  taxRegime: TaxRegime;
  ncmDefault: string;
  cfopDefault: string;
  crt?: 1 | 2 | 3 | 4;
  ibgeCityCode: string | null;
  nfceSeries?: number;
  nfceEnvironment?: FiscalEnvironment;
  readonly nfceNumber: number;
  nfseEnvironment: FiscalEnvironment;
  nfseSeries?: string;
  readonly nfseNextNumber: number | null;
  opSimpNac: 1 | 2 | 3;
  regApTribSN: 1 | 2 | 3 | null;
  taxRate: number | null;
  nfseDefaultServiceCode: string | null;
  nfseProvider?: "nacional" | "sao_paulo";
  nfseMunicipalServiceCode: string | null;
  nfseCIndOp: string | null;
  nfseCClassTrib: string | null;
  address: CustomerAddress;
  readonly logoUrl: string | null;
  // Write only: an uploaded file (category "company") that becomes the logo; null removes it.
  logoFileId?: string | null;
  primaryColor: string | null;
  quoteValidityDays: number;
  quoteExtraFields: { key: string; label: string }[];
  assetConfig: AssetConfig | null;
  requireOpenCashRegister: boolean;
  cashRegisterPerUser: boolean;
  nfceOfflineContingency: boolean;
  receiptPaper: ReceiptPaper;
  certificateStatus: CertificateStatus;
  certificateSubject: string | null;
  certificateCnpj: string | null;
  certificateExpiry: string | null;
  certificateDaysLeft: number | null;
  blingIssuerUnits: BlingIssuerUnit[] | null;
  defaultMonthlyInterestPercent: number | null;
  defaultLatePenaltyPercent: number | null;
}
