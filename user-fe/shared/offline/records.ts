// The shapes kept in the offline database, as far as the offline views, the sign-in check and the
// providers read them. Pulled records are stored as the server sends them: fields beyond these
// are kept untouched.

import type { SessionUser } from "@/shared/api";
import type { CapturePoint, CashSession, CustomerType, Product, ProductItemStatus } from "@/shared/records";

export type { CashSession, Product };

export interface OfflineUnitAttribute {
  attributeId: string;
  name: string;
  value: string;
}

export interface OfflineUnit {
  id: string;
  productId: string;
  status: ProductItemStatus;
  attributes: OfflineUnitAttribute[];
  [field: string]: unknown;
}

export interface OfflineCustomer {
  id: string;
  type: CustomerType;
  name: string;
  // Digits only.
  document: string | null;
  phone: string | null;
  email: string;
  active: boolean;
  [field: string]: unknown;
}

export interface OfflinePerson {
  id: string;
  email: string;
  name: string;
  active: boolean;
  isSeller: boolean;
  maxDiscountPercent: number | null;
  [field: string]: unknown;
}

export interface OfflineFeature {
  featureKey: string;
  enabled: boolean;
}

export interface OfflinePermission {
  permissionKey: string;
  enabled: boolean;
}

export interface OfflineCompany {
  requireOpenCashRegister?: boolean;
  cashRegisterPerUser?: boolean;
  [field: string]: unknown;
}

export const CONFIG_ID = "config";

export interface OfflineConfig {
  id: typeof CONFIG_ID;
  company: OfflineCompany | null;
  features: OfflineFeature[];
  permissions: OfflinePermission[];
  [field: string]: unknown;
}

export interface OfflineAttribute {
  id: string;
  name: string;
  capturePoint: CapturePoint;
  scope: "global" | "category";
  categoryName: string | null;
  [field: string]: unknown;
}

export interface OperatorCredential {
  // Trimmed and in lower case.
  email: string;
  userId: string;
  salt: string;
  iterations: number;
  hash: string;
  user: SessionUser;
  verifiedAt: string;
}

export interface MetaRecord {
  key: string;
  value: unknown;
}
