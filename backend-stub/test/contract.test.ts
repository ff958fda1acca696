// Every answer of the stand-in carries every field that the interface's record of that resource
// names: a page reading a field the stand-in leaves out would pass its tests against the stand-in
// and fail against the shop's server. One case per resource; extra fields are allowed.

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { describe, it } from "node:test";
import { SEED_PASSWORD, type LoginResponse } from "../src/index.js";
import { ADMIN, CASHIER, MANAGER, useStub, type StubFixture } from "./support.js";

type Json = Record<string, unknown>;

const SALE_ITEM = ["id", "saleId", "productId", "productName", "quantity", "unitPrice", "itemId"];
const NFCE_OF_RESULT = ["nfceNumber", "nfceSeries", "nfceKey", "nfceQrCode", "nfceProtocol", "nfceAuthorizedAt", "nfceEnvironment", "nfceEmissionType", "nfceContingencyAt"];
const SALE = [
  "id", "date", "customerId", "items", "subtotal", "discount", "total", "payments", "paymentMethod", "status",
  ...NFCE_OF_RESULT, "nfceStatusCode", "nfceStatusMessage", "operator", "sellerUserId", "rejectionReason",
];
const PERSON = ["id", "email", "name", "active", "isSeller", "maxDiscountPercent"];
const STORE_USER = ["id", "name", "email", "role", "status", "lastActivity", "storeId", "isSeller", "commissionPercent", "maxDiscountPercent"];
const CUSTOMER = ["id", "type", "name", "document", "phone", "email", "address", "active", "archivedAt", "archivedBy", "purchases", "totalSpent", "lastPurchase"];
const CUSTOMER_ASSET = ["id", "identifier", "description", "attributes", "notes", "active"];
const PRODUCT = [
  "id", "name", "sku", "barcode", "description", "type", "trackingType", "price", "stock", "minStock", "active", "category", "unit", "images", "customProperties",
];
const PRODUCT_ITEM = ["id", "productId", "status", "cost", "createdAt", "attributeValues"];
const CASH_SESSION = ["id", "date", "number", "shift", "status", "openedAt", "openedByUserId", "openingChange", "closingChange", "closedAt"];
const COMPANY_SETTINGS = [
  "name", "tradeName", "shortName", "cnpj", "ie", "email", "phone", "whatsapp", "pixKey", "instagram", "website", "ccm", "taxRegime", "ncmDefault", "cfopDefault",
  "ibgeCityCode", "nfceNumber", "nfseEnvironment", "nfseNextNumber", "opSimpNac", "regApTribSN", "taxRate", "nfseDefaultServiceCode", "nfseMunicipalServiceCode",
  "nfseCIndOp", "nfseCClassTrib", "address", "logoUrl", "primaryColor", "quoteValidityDays", "quoteExtraFields", "assetConfig", "requireOpenCashRegister",
  "cashRegisterPerUser", "nfceOfflineContingency", "receiptPaper", "certificateStatus", "certificateSubject", "certificateCnpj", "certificateExpiry",
  "certificateDaysLeft", "blingIssuerUnits", "defaultMonthlyInterestPercent", "defaultLatePenaltyPercent",
];
const NOTE_READINESS = ["enabled", "ready", "items"];
const QUOTE = [
  "id", "number", "status", "customer", "asset", "items", "subtotal", "discount", "total", "validUntil", "deliveryTime", "paymentTerms", "notes", "extraFields",
  "sellerUserId", "operator", "createdAt", "publicToken", "convertedSaleId",
];
const quoteBody = {
  items: [{ productId: "prod-2", description: "Açúcar", quantity: 5, unitPrice: 5, kind: "part" }],
  customerId: "cust-1", assetId: null, discount: 0, sellerUserId: "user-admin", validUntil: "2099-12-31", deliveryTime: "", paymentTerms: "", notes: "", extraFields: [],
};
async function sentQuote(p: Probe): Promise<Json> {
  const admin = await p.as(ADMIN);
  const quote = (await p.send(admin, "POST", "/quotes", quoteBody)) as Json;
  return (await p.send(admin, "POST", `/quotes/${String(quote.id)}/send`, {})) as Json;
}
const INVENTORY_MOVEMENT = ["id", "date", "type", "productName", "productSku", "quantity", "cost", "nfNumber", "reason", "supplier", "operator"];
const NFE_IMPORT = ["nfNumber", "series", "accessKey", "homologation", "supplier", "supplierId", "supplierCnpj", "issueDate", "entryDate", "totalValue", "items", "installments"];
const NFE_IMPORT_ITEM = [
  "id", "itemNumber", "description", "supplierCode", "ean", "ncm", "cfop", "quantity", "unit", "unitPrice", "unitCost", "totalCost", "note", "mappingStatus",
  "linkedProductId", "linkedProductName", "matchedBy",
];

interface Probe {
  fx: StubFixture;
  as(email: string): Promise<LoginResponse>;
  get(session: LoginResponse, path: string): Promise<unknown>;
  send(session: LoginResponse, method: string, path: string, body: unknown): Promise<unknown>;
}

// Each case names the record and answers, for every record of it found in the answer, a label and
// the record itself.
type Case = [record: string, fields: string[], read: (probe: Probe) => Promise<Array<[string, unknown]>>];

const first = (list: unknown, label: string): [string, unknown][] => {
  assert.ok(Array.isArray(list) && list.length > 0, `${label}: the answer holds no record to compare`);
  return [[label, list[0]]];
};
const firstOfPage = (page: unknown, label: string) => first((page as { data?: unknown }).data, label);

const saleBody = { items: [{ productId: "prod-4", quantity: 1, unitPrice: 100 }], payments: [{ method: "dinheiro", amount: 100 }], discount: 0, emitNFCe: false };

// A serialized product with one unit in stock, as its units page shows it.
async function serializedUnits(p: Probe): Promise<unknown> {
  const { state } = p.fx.stub;
  state.products.push({ ...state.products[0]!, id: "prod-phone", name: "Celular", trackingType: "serialized", stock: 1, barcode: "7890000000001" });
  state.catalogue.items.push({ id: "unit-1", storeId: state.products[0]!.storeId, productId: "prod-phone", status: "available", cost: null, createdAt: "2026-01-01T00:00:00.000Z", attributeValues: [{ attributeId: "attr-3", value: "SN-001" }] });
  return p.get(await p.as(ADMIN), "/products/prod-phone/items");
}

// The invoice with duplicatas of the NF-e tests, as its upload reads it.
async function uploadNfe(p: Probe): Promise<unknown> {
  const form = new FormData();
  form.append("file", new Blob([readFileSync(new URL("./fixtures/nfe-with-duplicatas.xml", import.meta.url))], { type: "text/xml" }), "nfe.xml");
  const res = await p.fx.callAs(await p.as(ADMIN), "/inventory/nfe-xml", { method: "POST", body: form });
  assert.equal(res.status, 200);
  return res.json();
}

// A register of the manager's with a supply and a discounted cash sale, closed, as its report shows it.
async function cashReport(p: Probe): Promise<Json> {
  const manager = await p.as(MANAGER);
  const opened = (await p.send(manager, "POST", "/cash-register/sessions", { openingChange: 50 })) as Json;
  const session = `/cash-register/sessions/${String(opened.id)}`;
  await p.send(manager, "POST", `${session}/movements`, { kind: "suprimento", amount: 20, idempotencyKey: "contract-1" });
  await p.send(manager, "POST", "/sales", { ...saleBody, discount: 10, payments: [{ method: "dinheiro", amount: 90 }] });
  await p.send(manager, "POST", `${session}/close`, { counts: [{ method: "dinheiro", countedAmount: 160 }], closingChange: 50 });
  return (await p.get(manager, session)) as Json;
}

const CASES: Case[] = [
  ["LoginResponse", ["token", "refreshToken", "user"], async ({ fx }) => {
    const res = await fx.call("/auth/login", { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ email: ADMIN, password: SEED_PASSWORD }) });
    return [["POST /auth/login", await res.json()]];
  }],
  ["SessionUser", ["id", "name", "email", "role", "storeId", "storeSlug"], async (p) => [["GET /auth/me", await p.get(await p.as(CASHIER), "/auth/me")]]],
  ["StoreUser", STORE_USER, async (p) => first(await p.get(await p.as(ADMIN), "/users"), "GET /users")],
  ["Person", PERSON, async (p) => first(await p.get(await p.as(CASHIER), "/users/sellers"), "GET /users/sellers")],
  ["Branding", ["storeName", "tradeName", "displayName", "primaryColor"], async ({ fx }) => [["GET /stores/:slug/branding", await (await fx.call("/stores/loja-demo/branding")).json()]]],
  ["FeatureFlag", ["featureKey", "enabled"], async (p) => first(await p.get(await p.as(ADMIN), "/settings/features"), "GET /settings/features")],
  ["PermissionSetting", ["id", "permissionKey", "label", "description", "enabled"], async (p) => first(await p.get(await p.as(ADMIN), "/settings/permissions"), "GET /settings/permissions")],
  ["CompanySettings", COMPANY_SETTINGS, async (p) => [["GET /settings/company", await p.get(await p.as(ADMIN), "/settings/company")]]],
  ["FiscalReadiness", ["nfce", "nfse"], async (p) => [["GET /settings/fiscal-readiness", await p.get(await p.as(ADMIN), "/settings/fiscal-readiness")]]],
  ["NoteReadiness", NOTE_READINESS, async (p) => {
    const readiness = (await p.get(await p.as(ADMIN), "/settings/fiscal-readiness")) as Json;
    return [["fiscal readiness nfce", readiness.nfce], ["fiscal readiness nfse", readiness.nfse]];
  }],
  ["Customer", CUSTOMER, async (p) => {
    const admin = await p.as(ADMIN);
    return [
      ...firstOfPage(await p.get(admin, "/customers"), "GET /customers"),
      ["GET /customers/:id", await p.get(admin, "/customers/cust-3")],
      ...first(await p.get(admin, "/customers/search?q=jo"), "GET /customers/search"),
      ["POST /customers", await p.send(admin, "POST", "/customers", { type: "PJ", name: "Nova Ltda", document: "12ABC34501DE35", email: null, phone: null, active: true, address: null })],
      ["PATCH /customers/:id", await p.send(admin, "PATCH", "/customers/cust-3", { name: "Cliente Renomeado" })],
    ];
  }],
  ["Quote of a customer", ["id", "number", "createdAt", "total", "status"], async (p) => firstOfPage(await p.get(await p.as(ADMIN), "/customers/cust-1/quotes"), "GET /customers/:id/quotes")],
  ["CustomerAsset", CUSTOMER_ASSET, async (p) => first(await p.get(await p.as(ADMIN), "/customers/cust-3/assets"), "GET /customers/:id/assets")],
  ["Sale", SALE, async (p) => {
    const admin = await p.as(ADMIN);
    return [
      ...firstOfPage(await p.get(admin, "/sales"), "GET /sales"),
      ...first(await p.get(admin, "/sales/recent"), "GET /sales/recent"),
      ["GET /sales/:id", await p.get(admin, "/sales/sale-1001")],
      ...firstOfPage(await p.get(admin, "/customers/cust-1/sales"), "GET /customers/:id/sales"),
    ];
  }],
  ["SaleItem", SALE_ITEM, async (p) => first(((await p.get(await p.as(ADMIN), "/sales/sale-1001")) as Json).items, "GET /sales/:id items")],
  ["SaleDetailItem", [...SALE_ITEM, "productItem", "product"], async (p) => first(((await p.get(await p.as(ADMIN), "/sales/sale-1001")) as Json).items, "GET /sales/:id items")],
  ["SaleResult", ["sale", "status", ...NFCE_OF_RESULT, "rejectionReason"], async (p) => [["POST /sales", await p.send(await p.as(CASHIER), "POST", "/sales", saleBody)]]],
  ["Sale of a SaleResult", SALE, async (p) => [["POST /sales sale", ((await p.send(await p.as(CASHIER), "POST", "/sales", saleBody)) as Json).sale]]],
  ["Product", PRODUCT, async (p) => {
    const admin = await p.as(ADMIN);
    return [
      ...firstOfPage(await p.get(admin, "/products"), "GET /products"),
      ["GET /products/:id", await p.get(admin, "/products/prod-1")],
      ...first(await p.get(admin, "/pos/products"), "GET /pos/products"),
      ...first(await p.get(admin, "/pos/products?search=caf"), "GET /pos/products?search"),
      ...first(await p.get(admin, "/products/quotable"), "GET /products/quotable"),
    ];
  }],
  ["ProductItem", PRODUCT_ITEM, async (p) => firstOfPage(await serializedUnits(p), "GET /products/:id/items")],
  ["page of ProductItem", ["data", "total"], async (p) => [["GET /products/:id/items", await serializedUnits(p)]]],
  ["Category", ["id", "name", "description", "createdAt"], async (p) => firstOfPage(await p.get(await p.as(ADMIN), "/categories"), "GET /categories")],
  ["ProductAttribute", ["id", "name", "type", "scope", "required"], async (p) => firstOfPage(await p.get(await p.as(ADMIN), "/product-attributes"), "GET /product-attributes")],
  ["CurrentCashRegister", ["requireOpenCashRegister", "cashRegisterPerUser", "session", "suggestedOpeningChange"], async (p) => [["GET /cash-register/current", await p.get(await p.as(CASHIER), "/cash-register/current")]]],
  ["CurrentCashSession", ["id", "date", "number", "shift", "status", "openedAt", "openedByUserId", "openedByName", "openingChange"], async (p) => {
    const cashier = await p.as(CASHIER);
    await p.send(cashier, "POST", "/cash-register/sessions", { openingChange: 50 });
    return [["GET /cash-register/current session", ((await p.get(cashier, "/cash-register/current")) as Json).session]];
  }],
  ["CashSessionListItem", [...CASH_SESSION, "openedByName", "difference"], async (p) => {
    const manager = await p.as(MANAGER);
    await p.send(manager, "POST", "/cash-register/sessions", { openingChange: 50 });
    return firstOfPage(await p.get(manager, "/cash-register/sessions"), "GET /cash-register/sessions");
  }],
  ["CashSessionReport", ["session", "lines", "movements", "discounts", "totals"], async (p) => [["GET /cash-register/sessions/:id", await cashReport(p)]]],
  ["CashSessionReport totals", ["salesCount", "sales", "suprimentos", "sangrias", "discounts", "difference"], async (p) => [["report totals", (await cashReport(p)).totals]]],
  ["CashCountLine", ["method", "sales", "expected", "counted", "difference"], async (p) => first((await cashReport(p)).lines, "report lines")],
  ["CashMovementRecord", ["id", "createdAt", "kind", "amount", "note", "userName"], async (p) => first((await cashReport(p)).movements, "report movements")],
  ["CashDiscountRecord", ["date", "saleId", "nfceNumber", "operator", "subtotal", "discount"], async (p) => first((await cashReport(p)).discounts, "report discounts")],
  ["CashSessionReport session", [...CASH_SESSION, "openedByName", "closedByName", "previousClosingChange", "notes"], async (p) => {
    const manager = await p.as(MANAGER);
    const opened = (await p.send(manager, "POST", "/cash-register/sessions", { openingChange: 50 })) as Json;
    return [["report session", ((await p.get(manager, `/cash-register/sessions/${String(opened.id)}`)) as Json).session]];
  }],
  ["Quote", QUOTE, async (p) => {
    const admin = await p.as(ADMIN);
    const sent = await sentQuote(p);
    return [
      ["POST /quotes/:id/send", sent],
      ...firstOfPage(await p.get(admin, "/quotes"), "GET /quotes"),
      ["GET /quotes/:id", await p.get(admin, `/quotes/${String(sent.id)}`)],
    ];
  }],
  ["QuoteItem", ["id", "productId", "productName", "details", "quantity", "unitPrice", "kind", "position"], async (p) => first((await sentQuote(p)).items, "quote items")],
  ["PublicQuote", ["quote", "company", "customer"], async (p) => {
    const token = String((await sentQuote(p)).publicToken);
    const res = await p.fx.call(`/quotes/public/${token}`);
    return [["GET /quotes/public/:token", await res.json()]];
  }],
  ["ConversionPreview", ["canEmitNFCe", "hasServices", "shortfalls"], async (p) => {
    const admin = await p.as(ADMIN);
    const sent = await sentQuote(p);
    return [["GET /quotes/:id/conversion-preview", await p.get(admin, `/quotes/${String(sent.id)}/conversion-preview`)]];
  }],
  ["DeviceSyncStatus", ["id", "name", "attention", "lastSeenAt", "pendingCount", "oldestPendingAt"], async (p) => {
    p.fx.stub.control.issueDeviceCredential();
    return first(await p.get(await p.as(MANAGER), "/devices"), "GET /devices");
  }],
  ["InventoryMovement", INVENTORY_MOVEMENT, async (p) => {
    const manager = await p.as(MANAGER);
    await p.send(manager, "POST", "/sales", saleBody);
    return firstOfPage(await p.get(manager, "/inventory/movements"), "GET /inventory/movements");
  }],
  ["NfeImport", NFE_IMPORT, async (p) => [["POST /inventory/nfe-xml", await uploadNfe(p)]]],
  ["NfeImportItem", NFE_IMPORT_ITEM, async (p) => first(((await uploadNfe(p)) as Json).items, "NF-e items")],
  ["NfeInstallment", ["number", "dueDate", "amount"], async (p) => first(((await uploadNfe(p)) as Json).installments, "NF-e installments")],
];

describe("every answer carries the fields of its record", () => {
  const fx = useStub();
  const parse = async (res: Response, label: string) => {
    assert.ok(res.ok, `${label}: ${res.status} ${await res.clone().text()}`);
    return res.json();
  };
  const probe: Probe = {
    fx,
    as: (email) => fx.signIn(email),
    get: async (session, path) => parse(await fx.callAs(session, path), "GET " + path),
    send: async (session, method, path, body) =>
      parse(await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) }), method + " " + path),
  };

  for (const [record, fields, read] of CASES) {
    it(record, async () => {
      for (const [label, answer] of await read(probe)) {
        assert.ok(answer !== null && typeof answer === "object", `${label}: not an object`);
        const missing = fields.filter((field) => !(field in (answer as Json)) || (answer as Json)[field] === undefined);
        assert.deepEqual(missing, [], `${label} lacks fields of ${record}`);
      }
    });
  }
});
