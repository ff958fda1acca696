export type ServiceInvoiceStatus = "rascunho" | "enviada" | "autorizada" | "rejeitada" | "cancelada";

interface NfseMessage {
  codigo: string;
  descricao: string;
  alerta: boolean;
}

export interface ServiceInvoice {
  id: string;
  status: ServiceInvoiceStatus;
  // "sao_paulo", or a national provider value.
  provider: string;
  environment: number;
  number: number | string | null;
  series: string | null;
  nfseNumber: string | null;
  nfseKey: string | null;
  verificationCode: string | null;
  issuedAt: string | null;
  competence: string | null;
  authorizedAt: string | null;
  cancelledAt: string | null;
  description: string;
  amount: number;
  issRate: number | null;
  issAmount: number;
  issWithheld: boolean;
  serviceCode: string | null;
  errors: NfseMessage[];
}

export interface NfsePreview {
  customer: { name: string; document: string | null } | null;
  lines: { name: string; quantity: number; unitPrice: number; total: number }[];
  amount: number;
  serviceCode: string | null;
  issRate: number | null;
  issAmount: number;
  description: string;
  competence: string;
  provider: string;
}

export interface NfseValidation {
  ok: boolean;
  errors: NfseMessage[];
  alerts: NfseMessage[];
}

export interface EmitNfseRequest {
  description: string;
  issWithheld: boolean;
  competence: string;
}
