// The accountant of each store, the packages sent to it and the public site the links point to.
// The links are on the store's public site, never the application's own origin, which no
// accountant can open.

export interface StubAccountant {
  id: string;
  storeId: string;
  name: string;
  email: string;
  office: string | null;
  linkValidityDays: number;
  autoSendEnabled: boolean;
  autoSendDay: number;
  /** "blocked" and "failed": the last automatic sending was held back. */
  autoSendStatus: string | null;
  autoSendMessage: string | null;
}

export interface StubSentPackage {
  id: string;
  storeId: string;
  month: string;
  createdAt: string;
  recipientEmail: string;
  expiresAt: string;
  downloadCount: number;
  origin: "manual" | "auto";
  /** The public link's secret; never listed. */
  token: string;
}

export interface AccountantState {
  accountants: StubAccountant[];
  packages: StubSentPackage[];
  /** Base of the public pages the e-mailed links open, without a trailing slash. */
  publicSiteUrl: string;
}

const DEFAULT_PUBLIC_SITE_URL = "https://loja.balcora.com.br";

export function seedAccountant(): AccountantState {
  const configured = (process.env.BALCORA_STUB_PUBLIC_SITE_URL ?? "").trim().replace(/\/+$/, "");
  return { accountants: [], packages: [], publicSiteUrl: configured === "" ? DEFAULT_PUBLIC_SITE_URL : configured };
}
