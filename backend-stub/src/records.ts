// The stand-in's entity records: stores, users, products, customers and the grants behind sessions.
// Plain types with no imports, so every layer can name them without pulling in the state that holds them.

export type Role = "admin" | "manager" | "cashier";

/** A cashier switch of the store, as the settings list answers it. */
export interface PermissionSetting {
  id: string;
  permissionKey: string;
  label: string;
  description: string;
  enabled: boolean;
}

/** A feature switch of the store, as the settings list answers it. */
export interface FeatureFlag {
  featureKey: string;
  enabled: boolean;
}

/** The store's company settings: the fields the interface reads, kept as the last PATCH left them. */
export type CompanySettingsRecord = Record<string, unknown> & { name: string; tradeName: string; shortName: string | null; primaryColor: string | null };

export interface StubStore {
  id: string;
  slug: string;
  name: string;
  tradeName: string;
  primaryColor: string | null;
  /** Switches that bind cashiers; a key missing here is refused to a cashier. */
  permissions: PermissionSetting[];
  /** The store's feature list; a key missing here counts as on in the interface. */
  features?: FeatureFlag[];
  company?: CompanySettingsRecord;
  /** false: sign-in naming this store is refused like an unknown store (absent: active). */
  active?: boolean;
  /** The store sells only while a cash-register session is open (absent: false). */
  requireOpenCashRegister?: boolean;
  /** Each user keeps an own cash-register session (absent: false). */
  cashRegisterPerUser?: boolean;
}

export interface StubUser {
  id: string;
  name: string;
  email: string;
  role: Role;
  storeId: string | null;
  /** Plain text on purpose: this is test equipment, never a real account. */
  password: string;
  active: boolean;
  /** Shown in the seller lists (absent: true). */
  isSeller?: boolean;
  /** Largest discount this user may give (absent: no limit of their own). */
  maxDiscountPercent?: number | null;
  commissionPercent?: number | null;
  /** Moment of the last sign-in (absent: never signed in). */
  lastActivity?: string | null;
}

export interface SessionUser {
  id: string;
  name: string;
  email: string;
  role: Role;
  storeId: string | null;
  storeSlug: string | null;
}

export interface LoginResponse {
  token: string;
  refreshToken: string;
  user: SessionUser;
}

export interface Product {
  id: string;
  storeId: string;
  name: string;
  sku: string;
  barcode: string;
  description: string;
  type: "product" | "service";
  trackingType: "aggregate" | "serialized" | "none";
  price: number;
  cost: number | null;
  stock: number;
  minStock: number;
  active: boolean;
  category: string;
  unit: string;
  ncm: string;
  cfop: string;
  origin: number;
  csosn: string;
  images: { fileId: string; url: string }[];
  /** The rest of the catalogue record (tax data, warranty, custom properties) as last written. */
  details?: Record<string, unknown>;
}

export interface CustomerAddress {
  zipCode?: string;
  street?: string;
  number?: string;
  complement?: string;
  neighborhood?: string;
  city?: string;
  state?: string;
}

export interface Customer {
  id: string;
  storeId: string;
  type: "PF" | "PJ";
  name: string;
  document: string | null;
  phone: string | null;
  email: string | null;
  address: CustomerAddress | null;
  active: boolean;
  archivedAt: string | null;
  archivedBy: string | null;
  purchases: number;
  totalSpent: number;
  lastPurchase: string | null;
}

export interface AccessGrant {
  userId: string;
  expiresAt: number;
}

export interface RefreshGrant {
  userId: string;
  expiresAt: number;
  /** "rotated": already exchanged once; "revoked": withdrawn by the server. Both are refused. */
  status: "active" | "rotated" | "revoked";
}

export interface RecordedAnswer {
  status: number;
  headers: Record<string, string>;
  body: unknown;
}

export interface IdempotencyRecord {
  bodyFingerprint: string;
  /** Absent while the first request with this key is still being handled. */
  answer: RecordedAnswer | undefined;
}

/** A password link sent by e-mail; good for one use until it expires. */
export interface PasswordResetGrant {
  userId: string;
  expiresAt: number;
  used: boolean;
}

/** An e-mail the stand-in "sent"; tests read the link's token from here. */
export interface SentEmail {
  to: string;
  kind: "password-reset";
  token: string;
}
