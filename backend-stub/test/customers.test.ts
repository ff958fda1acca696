import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { ADMIN, CASHIER, MANAGER, useStub } from "./support.js";

const jsonInit = (method: string, body: unknown): RequestInit => ({
  method,
  headers: { "Content-Type": "application/json" },
  body: JSON.stringify(body),
});

describe("customers", () => {
  const fx = useStub();

  it("searches the list by name, phone digits, document digits and asset identifier", async () => {
    const admin = await fx.signIn(ADMIN);
    const cases: Array<[search: string, ids: string[]]> = [
      ["joão", ["cust-1"]],
      ["(11) 98765", ["cust-1"]],
      ["112.223", ["cust-3"]],
      ["abc1d", ["cust-3"]],
      ["ninguém", []],
    ];
    for (const [search, ids] of cases) {
      const res = await fx.callAs(admin, `/customers?search=${encodeURIComponent(search)}`);
      const page = (await res.json()) as { data: { id: string }[]; total: number };
      assert.deepEqual(page.data.map((customer) => customer.id), ids, search);
      assert.equal(page.total, ids.length, search);
    }
  });

  it("refuses a second customer with the same document with 409, naming CPF or CNPJ", async () => {
    const admin = await fx.signIn(ADMIN);
    const cases: Array<[type: string, document: string, message: string]> = [
      ["PF", "52998224725", "Já existe um cliente cadastrado com este CPF."],
      ["PJ", "11222333000181", "Já existe um cliente cadastrado com este CNPJ."],
    ];
    for (const [type, document, message] of cases) {
      const res = await fx.callAs(admin, "/customers", jsonInit("POST", { type, name: "Outro", document }));
      assert.equal(res.status, 409);
      assert.deepEqual(await res.json(), { message });
    }
    const short = await fx.callAs(admin, "/customers", jsonInit("POST", { type: "PF", name: "Curto", document: "1234567890" }));
    assert.equal(short.status, 400);
  });

  it("stores a CNPJ with letters in its first twelve positions, upper-cased, and refuses letters in its check digits", async () => {
    const admin = await fx.signIn(ADMIN);
    const cases: Array<[document: string, status: number, stored: string | null]> = [
      ["12.abc.345/01de-35", 201, "12ABC34501DE35"],
      ["12ABC34501DE3A", 400, null],
      ["12ABC34501DE3", 400, null],
    ];
    for (const [document, status, stored] of cases) {
      const res = await fx.callAs(admin, "/customers", jsonInit("POST", { type: "PJ", name: "Nova Ltda", document }));
      assert.equal(res.status, status, document);
      if (stored !== null) assert.equal(((await res.json()) as { document: string }).document, stored);
    }
  });

  it("archives a customer with sales, naming the references, and erases one without history", async () => {
    const manager = await fx.signIn(MANAGER);
    const archived = await fx.callAs(manager, "/customers/cust-1", { method: "DELETE" });
    const answer = (await archived.json()) as { result: string; references: Record<string, number> };
    assert.equal(answer.result, "archived");
    assert.deepEqual(answer.references, { sales: 1, quotes: 1, serviceOrders: 1, serviceInvoices: 0, financialTitles: 0, recurrences: 0, subscriptions: 0, complementaryCharges: 0 });
    const stored = (await (await fx.callAs(manager, "/customers/cust-1")).json()) as { archivedAt: string | null; archivedBy: string };
    assert.ok(stored.archivedAt);
    assert.equal(stored.archivedBy, "Gabriel Lima");
    const list = (await (await fx.callAs(manager, "/customers")).json()) as { data: { id: string }[] };
    assert.ok(!list.data.some((customer) => customer.id === "cust-1"), "archived leaves the list");
    const archivedList = (await (await fx.callAs(manager, "/customers?archived=true")).json()) as { data: { id: string }[] };
    assert.deepEqual(archivedList.data.map((customer) => customer.id), ["cust-1"]);

    const erased = await fx.callAs(manager, "/customers/cust-2", { method: "DELETE" });
    assert.deepEqual(await erased.json(), { result: "deleted" });
    assert.equal((await fx.callAs(manager, "/customers/cust-2")).status, 404);

    const restored = (await (await fx.callAs(manager, "/customers/cust-1/restore", { method: "POST" })).json()) as { archivedAt: string | null };
    assert.equal(restored.archivedAt, null);
  });

  it("lists the customer's sales from the sales records, newest first", async () => {
    const admin = await fx.signIn(ADMIN);
    const [first] = fx.stub.state.sales.filter((sale) => sale.customerId === "cust-1");
    fx.stub.state.sales.push({ ...structuredClone(first!), id: "sale-later", date: "2030-01-01T10:00:00.000Z" });
    const page = (await (await fx.callAs(admin, "/customers/cust-1/sales?perPage=50")).json()) as { data: { id: string }[] };
    assert.deepEqual(page.data.map((sale) => sale.id), ["sale-later", first!.id]);
  });

  it("refuses a cashier the archived list, deletion and restore, and serves the normal list", async () => {
    const cashier = await fx.signIn(CASHIER);
    const refused: Array<[path: string, method: string]> = [
      ["/customers?archived=true", "GET"],
      ["/customers/cust-1", "DELETE"],
      ["/customers/cust-1/restore", "POST"],
    ];
    for (const [path, method] of refused) {
      const res = await fx.callAs(cashier, path, { method });
      assert.equal(res.status, 403, `${method} ${path}`);
      assert.deepEqual(await res.json(), { message: "Seu perfil não tem acesso a esta função." });
    }
    assert.equal((await fx.callAs(cashier, "/customers")).status, 200);
    assert.equal(fx.stub.state.customers.find((customer) => customer.id === "cust-1")?.archivedAt, null);
  });

  it("keeps an asset's extra fields as sent, even one named like the object's machinery", async () => {
    const admin = await fx.signIn(ADMIN);
    const body = '{"identifier": "PROTO1", "description": "Gol", "attributes": {"__proto__": "azul", "constructor": "x", "ano": "2012"}}';
    const created = await fx.callAs(admin, "/customers/cust-1/assets", { method: "POST", headers: { "Content-Type": "application/json" }, body });
    assert.equal(created.status, 201);
    const { attributes } = (await created.json()) as { attributes: Record<string, string> };
    assert.deepEqual(Object.entries(attributes).sort(), [["__proto__", "azul"], ["ano", "2012"], ["constructor", "x"]]);
  });

  it("keeps asset identifiers in capitals and unique per store; a referenced asset is only deactivated", async () => {
    const admin = await fx.signIn(ADMIN);
    const created = await fx.callAs(admin, "/customers/cust-1/assets", jsonInit("POST", { identifier: " xyz9a87 ", description: "Gol 2012", attributes: {}, notes: null }));
    assert.equal(created.status, 201);
    const asset = (await created.json()) as { id: string; identifier: string };
    assert.equal(asset.identifier, "XYZ9A87");
    const duplicate = await fx.callAs(admin, "/customers/cust-2/assets", jsonInit("POST", { identifier: "abc1d23", description: "Outro" }));
    assert.equal(duplicate.status, 409);
    assert.deepEqual(await duplicate.json(), { message: "Já existe um item cadastrado com este identificador." });

    assert.deepEqual(await (await fx.callAs(admin, `/customers/cust-1/assets/${asset.id}`, { method: "DELETE" })).json(), { deleted: true });
    fx.stub.state.customerRecords.quotes[0]!.assetId = "asset-1";
    fx.stub.state.customerRecords.quotes[0]!.customerId = "cust-3";
    assert.deepEqual(await (await fx.callAs(admin, "/customers/cust-3/assets/asset-1", { method: "DELETE" })).json(), { deleted: false });
    const [kept] = (await (await fx.callAs(admin, "/customers/cust-3/assets")).json()) as { active: boolean }[];
    assert.equal(kept!.active, false);
  });
});
