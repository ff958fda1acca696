// Settings seeds: the demo store has every feature; a second, leaner store lacks some, so the
// interface's feature gates and sidebar filters can be seen and tested against a real answer.

import type { CompanySettingsRecord, FeatureFlag, StubUser } from "../records.js";

const ALL_FEATURE_KEYS = [
  "quotes",
  "inventory_xml_import",
  "reports",
  "customer_management",
  "pos",
  "nfce",
  "nfse",
  "finance",
  "service_orders",
  "mcp",
  "billing",
  "complementary_billing",
  "invoice_billing",
  "bling_invoice",
  "nfe_55",
  "offline_pos",
] as const;

export const LEAN_STORE_ID = "store-lean";
// What the lean store lacks; "reports" is simply left out of its list, which counts as on.
const LEAN_STORE_FEATURES_OFF = ["pos", "finance", "quotes", "nfe_55", "offline_pos"] as const;

export function everyFeature(): FeatureFlag[] {
  return ALL_FEATURE_KEYS.map((featureKey) => ({ featureKey, enabled: true }));
}

export function leanFeatures(): FeatureFlag[] {
  return ALL_FEATURE_KEYS.filter((key) => key !== "reports").map((featureKey) => ({
    featureKey,
    enabled: !(LEAN_STORE_FEATURES_OFF as readonly string[]).includes(featureKey),
  }));
}

export function seedCompany(fields: { name: string; tradeName: string; cnpj: string; primaryColor: string | null }): CompanySettingsRecord {
  return {
    ...fields,
    shortName: null,
    ie: "",
    email: "contato@loja.test",
    phone: "1133334444",
    whatsapp: "",
    pixKey: null,
    instagram: "",
    website: "",
    ccm: "",
    taxRegime: "simples",
    ncmDefault: "",
    cfopDefault: "5102",
    crt: 1,
    ibgeCityCode: "3550308",
    nfceSeries: 1,
    nfceEnvironment: "homologacao",
    nfceNumber: 1,
    nfseEnvironment: "homologacao",
    nfseSeries: "1",
    nfseNextNumber: null,
    opSimpNac: 3,
    regApTribSN: null,
    taxRate: null,
    nfseDefaultServiceCode: null,
    nfseProvider: "nacional",
    nfseMunicipalServiceCode: null,
    nfseCIndOp: null,
    nfseCClassTrib: null,
    address: { street: "Rua das Flores", number: "100", complement: "", neighborhood: "Centro", city: "São Paulo", state: "SP", zipCode: "01001000" },
    logoUrl: null,
    quoteValidityDays: 15,
    quoteExtraFields: [],
    assetConfig: null,
    requireOpenCashRegister: false,
    cashRegisterPerUser: false,
    nfceOfflineContingency: false,
    receiptPaper: "bobina80",
    certificateStatus: "missing",
    certificateSubject: null,
    certificateCnpj: null,
    certificateExpiry: null,
    certificateDaysLeft: null,
    blingIssuerUnits: null,
    defaultMonthlyInterestPercent: null,
    defaultLatePenaltyPercent: null,
  };
}

export function leanStoreUsers(password: string): StubUser[] {
  return [
    { id: "user-lean-manager", name: "Paulo Reis", email: "gerente@enxuta.test", role: "manager", storeId: LEAN_STORE_ID, password, active: true },
    { id: "user-lean-cashier", name: "Rita Melo", email: "caixa@enxuta.test", role: "cashier", storeId: LEAN_STORE_ID, password, active: true },
  ];
}
