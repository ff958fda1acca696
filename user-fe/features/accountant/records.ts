// The accountant resource's records as the back-end sends and receives them.

export interface AccountantSettings {
  id: string;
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

export type AccountantSettingsInput = Omit<AccountantSettings, "id" | "autoSendStatus" | "autoSendMessage">;

export interface PackageCounts {
  nfceAuthorized: number;
  nfceCancelled: number;
  nfseAuthorized: number;
  nfseCancelled: number;
  events: number;
  closingIncluded: boolean;
}

export interface PendingDocument {
  kind: string;
  number: number | string;
  series: number | string | null;
  issuedAt: string;
  amount: number;
}

export interface AccountantPackagePreview {
  counts: PackageCounts;
  closingExclusion: "finance_disabled" | "period_not_closed" | null;
  pendingDocuments: PendingDocument[];
}

export interface SentAccountantPackage {
  id: string;
  month: string;
  createdAt: string;
  recipientEmail: string;
  expiresAt: string;
  downloadCount: number;
  origin: string;
}

export interface PublicAccountantPackage {
  storeName: string;
  month: string;
  monthLabel: string;
  counts: PackageCounts;
  expiresAt: string;
}
