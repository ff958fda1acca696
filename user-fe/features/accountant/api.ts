import { apiBlob, apiJson, buildQuery, pathSegment } from "@/shared/api";
import type { AccountantPackagePreview, AccountantSettings, AccountantSettingsInput, PublicAccountantPackage, SentAccountantPackage } from "./records";

export * from "./records";

// The token is one encoded segment; the public reads go without a session.
const publicPath = (token: string) => "/accountant/public/" + pathSegment(token);
const PUBLIC = { publicEndpoint: true } as const;

export const accountantApi = {
  getAccountant: () => apiJson<{ accountant: AccountantSettings | null }>("/accountant"),
  saveAccountant: (settings: AccountantSettingsInput) => apiJson<AccountantSettings>("/accountant", { method: "PUT", body: JSON.stringify(settings) }),
  previewAccountantPackage: (month: string) => apiJson<AccountantPackagePreview>("/accountant/package/preview" + buildQuery({ month })),
  downloadAccountantPackage: (month: string) => apiBlob("/accountant/package" + buildQuery({ month })),
  // The key of the first try goes with every retry, so a lost answer never sends the link twice.
  sendAccountantPackage: (month: string, expiresOn?: string, idempotencyKey?: string) =>
    apiJson<{ url: string }>("/accountant/package/send", {
      method: "POST",
      body: JSON.stringify({ month, expiresOn }),
      headers: idempotencyKey ? { "Idempotency-Key": idempotencyKey } : undefined,
    }),
  listAccountantPackages: () => apiJson<SentAccountantPackage[]>("/accountant/packages"),
  getPublicAccountantPackage: (token: string) => apiJson<PublicAccountantPackage>(publicPath(token), {}, PUBLIC),
  downloadPublicAccountantPackage: (token: string) => apiBlob(publicPath(token) + "/download", {}, PUBLIC),
};
