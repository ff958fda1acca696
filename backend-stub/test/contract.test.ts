// Every answer of the stand-in carries every field that the interface's record of that resource
// names: a page reading a field the stand-in leaves out would pass its tests against the stand-in
// and fail against the shop's server. One case per resource; extra fields are allowed. The fields
// are the interface's own record types, read from its source (interface-records.ts).

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { describe, it } from "node:test";
import { SEED_PASSWORD, type LoginResponse } from "../src/index.js";
import { interfaceRecords } from "./interface-records.js";
import { ADMIN, CASHIER, MANAGER, useStub, type StubFixture } from "./support.js";

type Json = Record<string, unknown>;

const quoteBody = {
  items: [{ productId: "prod-2", description: "Açúcar", quantity: 5, unitPrice: 5, kind: "part" }],
  customerId: "cust-1", assetId: null, discount: 0, sellerUserId: "user-admin", validUntil: "2099-12-31", deliveryTime: "", paymentTerms: "", notes: "", extraFields: [],
};
async function sentQuote(p: Probe): Promise<Json> {
  const admin = await p.as(ADMIN);
  const quote = (await p.send(admin, "POST", "/quotes", quoteBody)) as Json;
  return (await p.send(admin, "POST", `/quotes/${String(quote.id)}/send`, {})) as Json;
}

interface Probe {
  fx: StubFixture;
  as(email: string): Promise<LoginResponse>;
  get(session: LoginResponse, path: string): Promise<unknown>;
  send(session: LoginResponse, method: string, path: string, body: unknown): Promise<unknown>;
}

// Each case names the interface's record ("Sale", or "CashSessionReport.totals" for a field's
// record), the fields it marks optional that the stand-in answers all the same, and reads, for
// every record of it found in the answer, a label and the record itself.
type Case = [record: string, optionalAnswered: string[], read: (probe: Probe) => Promise<Array<[string, unknown]>>];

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

// A count of every product with one read, as its page, the list and the preview show it.
async function stockCount(p: Probe): Promise<{ opened: Json; read: Json; count: Json; list: unknown; preview: Json }> {
  const admin = await p.as(ADMIN);
  const opened = (await p.send(admin, "POST", "/stock-counts", {})) as Json;
  const path = `/stock-counts/${String(opened.id)}`;
  const read = (await p.send(admin, "POST", `${path}/reads`, { code: "CAF-500", quantity: 1 })) as Json;
  return { opened, read, count: (await p.get(admin, path)) as Json, list: await p.get(admin, "/stock-counts"), preview: (await p.get(admin, `${path}/preview`)) as Json };
}

function stockCountCases(): Case[] {
  return [
    ["StockCount", [], async (p) => {
      const { opened, count, list } = await stockCount(p);
      return [["POST /stock-counts", opened], ["GET /stock-counts/:id", count], ...firstOfPage(list, "GET /stock-counts")];
    }],
    ["StockCountRead", [], async (p) => {
      const { read, count } = await stockCount(p);
      return [["POST /stock-counts/:id/reads", read], ...first(count.reads, "GET /stock-counts/:id reads")];
    }],
    ["StockCountPreview", [], async (p) => [["GET /stock-counts/:id/preview", (await stockCount(p)).preview]]],
    ["StockCountPreviewLine", [], async (p) => first((await stockCount(p)).preview.lines, "preview lines")],
  ];
}

const CASES: Case[] = [
  ["LoginResponse", [], async ({ fx }) => {
    const res = await fx.call("/auth/login", { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ email: ADMIN, password: SEED_PASSWORD }) });
    return [["POST /auth/login", await res.json()]];
  }],
  ["SessionUser", ["storeSlug"], async (p) => [["GET /auth/me", await p.get(await p.as(CASHIER), "/auth/me")]]],
  ["StoreUser", [], async (p) => first(await p.get(await p.as(ADMIN), "/users"), "GET /users")],
  ["Person", [], async (p) => first(await p.get(await p.as(CASHIER), "/users/sellers"), "GET /users/sellers")],
  ["Branding", [], async ({ fx }) => [["GET /stores/:slug/branding", await (await fx.call("/stores/loja-demo/branding")).json()]]],
  ["FeatureFlag", [], async (p) => first(await p.get(await p.as(ADMIN), "/settings/features"), "GET /settings/features")],
  ["PermissionSetting", [], async (p) => first(await p.get(await p.as(ADMIN), "/settings/permissions"), "GET /settings/permissions")],
  ["CompanySettings", [], async (p) => [["GET /settings/company", await p.get(await p.as(ADMIN), "/settings/company")]]],
  ["FiscalReadiness", [], async (p) => [["GET /settings/fiscal-readiness", await p.get(await p.as(ADMIN), "/settings/fiscal-readiness")]]],
  ["NoteReadiness", [], async (p) => {
    const readiness = (await p.get(await p.as(ADMIN), "/settings/fiscal-readiness")) as Json;
    return [["fiscal readiness nfce", readiness.nfce], ["fiscal readiness nfse", readiness.nfse]];
  }],
  ["Customer", [], async (p) => {
    const admin = await p.as(ADMIN);
    return [
      ...firstOfPage(await p.get(admin, "/customers"), "GET /customers"),
      ["GET /customers/:id", await p.get(admin, "/customers/cust-3")],
      ...first(await p.get(admin, "/customers/search?q=jo"), "GET /customers/search"),
      ["POST /customers", await p.send(admin, "POST", "/customers", { type: "PJ", name: "Nova Ltda", document: "12ABC34501DE35", email: null, phone: null, active: true, address: null })],
      ["PATCH /customers/:id", await p.send(admin, "PATCH", "/customers/cust-3", { name: "Cliente Renomeado" })],
    ];
  }],
  ["CustomerQuote", [], async (p) => firstOfPage(await p.get(await p.as(ADMIN), "/customers/cust-1/quotes"), "GET /customers/:id/quotes")],
  ["CustomerAsset", [], async (p) => first(await p.get(await p.as(ADMIN), "/customers/cust-3/assets"), "GET /customers/:id/assets")],
  ["Sale", [], async (p) => {
    const admin = await p.as(ADMIN);
    return [
      ...firstOfPage(await p.get(admin, "/sales"), "GET /sales"),
      ...first(await p.get(admin, "/sales/recent"), "GET /sales/recent"),
      ["GET /sales/:id", await p.get(admin, "/sales/sale-1001")],
      ...firstOfPage(await p.get(admin, "/customers/cust-1/sales"), "GET /customers/:id/sales"),
    ];
  }],
  ["SaleItem", [], async (p) => first(((await p.get(await p.as(ADMIN), "/sales/sale-1001")) as Json).items, "GET /sales/:id items")],
  ["SaleDetailItem", [], async (p) => first(((await p.get(await p.as(ADMIN), "/sales/sale-1001")) as Json).items, "GET /sales/:id items")],
  ["SaleResult", [], async (p) => [["POST /sales", await p.send(await p.as(CASHIER), "POST", "/sales", saleBody)]]],
  ["SaleResult.sale", [], async (p) => [["POST /sales sale", ((await p.send(await p.as(CASHIER), "POST", "/sales", saleBody)) as Json).sale]]],
  ["Product", [], async (p) => {
    const admin = await p.as(ADMIN);
    return [
      ...firstOfPage(await p.get(admin, "/products"), "GET /products"),
      ["GET /products/:id", await p.get(admin, "/products/prod-1")],
      ...first(await p.get(admin, "/pos/products"), "GET /pos/products"),
      ...first(await p.get(admin, "/pos/products?search=caf"), "GET /pos/products?search"),
      ...first(await p.get(admin, "/products/quotable"), "GET /products/quotable"),
    ];
  }],
  ["ProductItem", [], async (p) => firstOfPage(await serializedUnits(p), "GET /products/:id/items")],
  ["Category", [], async (p) => firstOfPage(await p.get(await p.as(ADMIN), "/categories"), "GET /categories")],
  ["ProductAttribute", [], async (p) => firstOfPage(await p.get(await p.as(ADMIN), "/product-attributes"), "GET /product-attributes")],
  ["CurrentCashRegister", [], async (p) => [["GET /cash-register/current", await p.get(await p.as(CASHIER), "/cash-register/current")]]],
  ["CurrentCashSession", [], async (p) => {
    const cashier = await p.as(CASHIER);
    await p.send(cashier, "POST", "/cash-register/sessions", { openingChange: 50 });
    return [["GET /cash-register/current session", ((await p.get(cashier, "/cash-register/current")) as Json).session]];
  }],
  ["CashSessionListItem", [], async (p) => {
    const manager = await p.as(MANAGER);
    await p.send(manager, "POST", "/cash-register/sessions", { openingChange: 50 });
    return firstOfPage(await p.get(manager, "/cash-register/sessions"), "GET /cash-register/sessions");
  }],
  ["CashSessionReport", [], async (p) => [["GET /cash-register/sessions/:id", await cashReport(p)]]],
  ["CashSessionReport.totals", [], async (p) => [["report totals", (await cashReport(p)).totals]]],
  ["CashCountLine", [], async (p) => first((await cashReport(p)).lines, "report lines")],
  ["CashMovementRecord", [], async (p) => first((await cashReport(p)).movements, "report movements")],
  ["CashDiscountRecord", [], async (p) => first((await cashReport(p)).discounts, "report discounts")],
  ["CashSessionReport.session", [], async (p) => {
    const manager = await p.as(MANAGER);
    const opened = (await p.send(manager, "POST", "/cash-register/sessions", { openingChange: 50 })) as Json;
    return [["report session", ((await p.get(manager, `/cash-register/sessions/${String(opened.id)}`)) as Json).session]];
  }],
  ["Supplier", [], async (p) => {
    const admin = await p.as(ADMIN);
    return [
      ...firstOfPage(await p.get(admin, "/finance/suppliers"), "GET /finance/suppliers"),
      ["POST /finance/suppliers", await p.send(admin, "POST", "/finance/suppliers", { name: "Novo Fornecedor" })],
    ];
  }],
  ["Purchase", [], async (p) => {
    const admin = await p.as(ADMIN);
    await p.send(admin, "POST", "/finance/purchases", { supplierId: "sup-1", issueDate: "2026-01-10", dueDate: "2026-02-10", installments: 1, items: [{ productId: "prod-1", quantity: 2, unitCost: 10 }] });
    return firstOfPage(await p.get(admin, "/finance/purchases"), "GET /finance/purchases");
  }],
  ...stockCountCases(),
  ["Quote", [], async (p) => {
    const admin = await p.as(ADMIN);
    const sent = await sentQuote(p);
    return [
      ["POST /quotes/:id/send", sent],
      ...firstOfPage(await p.get(admin, "/quotes"), "GET /quotes"),
      ["GET /quotes/:id", await p.get(admin, `/quotes/${String(sent.id)}`)],
    ];
  }],
  ["QuoteItem", [], async (p) => first((await sentQuote(p)).items, "quote items")],
  ["PublicQuote", [], async (p) => {
    const token = String((await sentQuote(p)).publicToken);
    const res = await p.fx.call(`/quotes/public/${token}`);
    return [["GET /quotes/public/:token", await res.json()]];
  }],
  ["ConversionPreview", [], async (p) => {
    const admin = await p.as(ADMIN);
    const sent = await sentQuote(p);
    return [["GET /quotes/:id/conversion-preview", await p.get(admin, `/quotes/${String(sent.id)}/conversion-preview`)]];
  }],
  ["DeviceSyncStatus", [], async (p) => {
    p.fx.stub.control.issueDeviceCredential();
    return first(await p.get(await p.as(MANAGER), "/devices"), "GET /devices");
  }],
  ["InventoryMovement", ["cost", "nfNumber", "reason", "supplier"], async (p) => {
    const manager = await p.as(MANAGER);
    await p.send(manager, "POST", "/sales", saleBody);
    return firstOfPage(await p.get(manager, "/inventory/movements"), "GET /inventory/movements");
  }],
  ["NfeImport", [], async (p) => [["POST /inventory/nfe-xml", await uploadNfe(p)]]],
  ["NfeImportItem", ["note", "linkedProductId", "linkedProductName", "matchedBy"], async (p) => first(((await uploadNfe(p)) as Json).items, "NF-e items")],
  ["NfeInstallment", [], async (p) => first(((await uploadNfe(p)) as Json).installments, "NF-e installments")],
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

  const recordOf = interfaceRecords();

  for (const [record, optionalAnswered, read] of CASES) {
    it(record, async () => {
      const { required, optional } = recordOf(record);
      const notOptional = optionalAnswered.filter((field) => !optional.includes(field));
      assert.deepEqual(notOptional, [], `${record} marks none of these optional`);
      const fields = [...required, ...optionalAnswered];
      for (const [label, answer] of await read(probe)) {
        assert.ok(answer !== null && typeof answer === "object", `${label}: not an object`);
        const missing = fields.filter((field) => !(field in (answer as Json)) || (answer as Json)[field] === undefined);
        assert.deepEqual(missing, [], `${label} lacks fields of ${record}`);
      }
    });
  }

  it("a page of units carries its data and total", async () => {
    const page = await serializedUnits(probe);
    assert.ok(page !== null && typeof page === "object" && "data" in page && "total" in page, `GET /products/:id/items: ${JSON.stringify(page)}`);
  });
});
