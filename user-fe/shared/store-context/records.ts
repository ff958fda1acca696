// The store's switches as the settings endpoints list them. The providers read only the key and
// `enabled`; the settings page reads the rest.

export const FEATURES = {
  QUOTES: "quotes",
  INVENTORY_XML_IMPORT: "inventory_xml_import",
  REPORTS: "reports",
  CUSTOMER_MANAGEMENT: "customer_management",
  POS: "pos",
  NFCE: "nfce",
  NFSE: "nfse",
  FINANCE: "finance",
  SERVICE_ORDERS: "service_orders",
  MCP: "mcp",
  BILLING: "billing",
  COMPLEMENTARY_BILLING: "complementary_billing",
  INVOICE_BILLING: "invoice_billing",
  BLING_INVOICE: "bling_invoice",
  NFE_55: "nfe_55",
  OFFLINE_POS: "offline_pos",
} as const;
export type FeatureKey = (typeof FEATURES)[keyof typeof FEATURES];

// These bind cashiers only: admins and managers hold every one.
export const PERMISSIONS = {
  APPLY_DISCOUNT: "apply_discount",
  CANCEL_SALE: "cancel_sale",
  VIEW_COST: "view_cost",
  MANUAL_ADJUSTMENT: "manual_adjustment",
  FINANCE_VIEW: "finance_view",
  FINANCE_REGISTER: "finance_register",
  FINANCE_SETTLE: "finance_settle",
  FINANCE_REVERSE: "finance_reverse",
  FINANCE_CLOSE: "finance_close",
  CASH_REGISTER_OPERATE: "cash_register_operate",
  CASH_REGISTER_VIEW: "cash_register_view",
  SERVICE_ORDER_EXECUTE: "service_order_execute",
  SERVICE_ORDER_BILL: "service_order_bill",
  CHANGE_SELLER: "change_seller",
} as const;
export type PermissionKey = (typeof PERMISSIONS)[keyof typeof PERMISSIONS];

export interface FeatureFlag {
  featureKey: FeatureKey;
  enabled: boolean;
}

export interface PermissionSetting {
  // The value put in the path of its PATCH.
  id: string;
  permissionKey: PermissionKey;
  label: string;
  description: string;
  enabled: boolean;
}

export interface Branding {
  storeName: string;
  tradeName: string;
  displayName: string;
  // A CSS colour, or null for the product colour.
  primaryColor: string | null;
}
