// The settings calls and their records.

import { apiJson, apiPath, buildQuery } from "@/shared/api";
import type { Person } from "@/shared/session";
import { companyApi } from "@/shared/company";
import type { CompanySettings, FiscalReadiness, StoreUser } from "@/shared/records";
import type { FeatureFlag, PermissionSetting } from "@/shared/store-context";

export type { CompanySettings, FiscalReadiness, NoteReadiness, ReadinessItem, StoreUser } from "@/shared/records";
export type { FeatureFlag, PermissionSetting } from "@/shared/store-context";

export interface SellerUpdate {
  isSeller: boolean;
  commissionPercent: number | null;
  // null means no limit; 0 means no discount at all.
  maxDiscountPercent: number | null;
}

export interface NfceGaps {
  series: number;
  // 1 = production, otherwise homologation.
  environment: number;
  nextNumber: number;
  gaps: { from: number; to: number; sales: { id: string; number: number; status: string }[] }[];
  truncated: boolean;
}

export interface NfceInutilization {
  id: string;
  series: number;
  numberFrom: number;
  numberTo: number;
  createdAt: string;
  // "102" means the numbers were inutilised.
  statusCode: string;
  protocol: string | null;
  statusMessage: string | null;
}

export interface PaymentTerm {
  method: string;
  label: string | null;
  settlementDays: number;
  feePercent: number | null;
}

export interface PaymentTermRequest {
  method: string;
  label?: string;
  settlementDays: number;
  feePercent?: number;
}

export interface MailSender {
  host: string;
  port: number;
  secure: boolean;
  username: string;
  fromEmail: string;
  fromName: string;
  hasPassword: boolean;
  verifiedAt: string | null;
  lastError: string | null;
}

export interface McpIntegration {
  connectorUrl: string;
}

export interface McpAuthorization {
  id: string;
  clientName: string;
  userName: string | null;
  userEmail: string | null;
  createdAt: string;
  lastUsedAt: string | null;
}

export interface OAuthConsentRequest {
  client: { name: string; redirectHost: string };
  store: { name: string };
  scopes: { key: string; label: string }[];
  tools: { name: string; title: string }[];
}

// The parameters of the consent page's address; an absent one is left out of both calls.
export type OAuthConsentParams = Record<string, string | undefined>;

export const MAIL_SENDER_PATH = "/settings/mail-sender";

const send = (method: string, body?: unknown): RequestInit => ({
  method,
  ...(body === undefined ? {} : { body: JSON.stringify(body) }),
});

function presentParams(params: OAuthConsentParams): Record<string, string> {
  return Object.fromEntries(Object.entries(params).filter((entry): entry is [string, string] => entry[1] !== undefined));
}

export const settingsApi = {
  getCompanySettings: (): Promise<CompanySettings> => companyApi.getCompanySettings(),
  updateCompanySettings: (changes: Partial<CompanySettings>) => apiJson<CompanySettings>("/settings/company", send("PATCH", changes)),
  uploadCertificate: (file: Blob, password: string) => {
    const form = new FormData();
    form.append("file", file);
    form.append("password", password);
    return apiJson<CompanySettings>("/settings/company/certificate", { method: "POST", body: form });
  },
  deleteCertificate: () => apiJson<CompanySettings>("/settings/company/certificate", send("DELETE")),
  listFeatures: () => apiJson<FeatureFlag[]>("/settings/features"),
  listPermissions: () => apiJson<PermissionSetting[]>("/settings/permissions"),
  setPermission: (id: string, enabled: boolean) => apiJson<PermissionSetting>(apiPath`/settings/permissions/${id}`, send("PATCH", { enabled })),
  getFiscalReadiness: (): Promise<FiscalReadiness> => companyApi.getFiscalReadiness(),
  listPaymentTerms: () => apiJson<PaymentTerm[]>("/finance/payment-terms"),
  savePaymentTerm: (body: PaymentTermRequest) => apiJson<unknown>("/finance/payment-terms", send("POST", body)),
};

export const sellersApi = {
  listSellers: () => apiJson<Person[]>("/users/sellers"),
  updateSeller: (userId: string, update: SellerUpdate) => apiJson<StoreUser>(apiPath`/users/${userId}/seller`, send("PATCH", update)),
};

export const mcpApi = {
  getMcpIntegration: () => apiJson<McpIntegration>("/integrations/mcp"),
  listMcpAuthorizations: () => apiJson<McpAuthorization[]>("/integrations/mcp/authorizations"),
  revokeMcpAuthorization: (id: string) => apiJson<void>(apiPath`/integrations/mcp/authorizations/${id}`, send("DELETE")),
  getOAuthConsent: (params: OAuthConsentParams) => apiJson<OAuthConsentRequest>("/oauth/consent" + buildQuery(presentParams(params))),
  submitOAuthConsent: async (params: OAuthConsentParams, approve: boolean) => {
    const answer = await apiJson<{ redirectTo: string }>("/oauth/consent", send("POST", { ...presentParams(params), approve }));
    return answer.redirectTo;
  },
};
