import { describe, expect, it } from "vitest";
import type { Product } from "@/shared/records";
import { localCurrentCashRegister } from "./cash-sessions";
import { foldAccents } from "./fold";
import { listLocalAttributes, listLocalSellers, listLocalUnits, searchLocalCustomers, searchLocalProducts, searchLocalProductsByName, searchLocalUnits } from "./offline-queries";
import { enqueueCommand, enqueueSale } from "./outbox";
import { boundOfflineDb, freshOfflineDb } from "./test-db.testing";

const product = (id: string, name: string, extra: Partial<Product> = {}): Product => ({
  id, name, sku: id.toUpperCase(), barcode: "", description: "", type: "product", trackingType: "aggregate", price: 10,
  stock: 5, minStock: 0, active: true, category: "Geral", unit: "UN", images: [{ fileId: "f", url: "u" }], customProperties: [{ attributeId: "a", value: "v" }], ...extra,
});
const summary = { label: "x", total: null };
const sell = (db: ReturnType<typeof freshOfflineDb>, items: unknown[]) => enqueueSale(db, { storeId: "s", operatorUserId: "u", payload: { items }, summary });

async function catalogue() {
  const db = await boundOfflineDb("s");
  await db.products.bulkPut([
    product("p1", "Pão de Açúcar", { stock: 1, barcode: "789100" }),
    product("p2", "Água Mineral", { stock: 0 }),
    product("p3", "Sacola", { stock: 0, trackingType: "none" }),
    product("p4", "Entrega", { type: "service", stock: 9, barcode: "789200" }),
    product("p5", "Açaí", { active: false }),
    product("p6", "Celular", { trackingType: "serialized", stock: 1 }),
  ]);
  return db;
}

describe("offline products", () => {
  it("match without accents by name, SKU or barcode; services, inactive and empty stock stay out", async () => {
    const db = await catalogue();
    const names = async (search: string) => (await searchLocalProducts(db, search)).map((found) => found.name);
    expect(await names("")).toEqual(["Celular", "Pão de Açúcar", "Sacola"]);
    expect(await names("ACUCAR")).toEqual(["Pão de Açúcar"]);
    expect(await names("p3")).toEqual(["Sacola"]);
    expect(await names("7891")).toEqual(["Pão de Açúcar"]);
    const [served] = await searchLocalProducts(db, "pao");
    expect(served).toMatchObject({ images: [], customProperties: [] });
  });

  it("a pending sale of the last unit hides the product, unless it tracks no stock", async () => {
    const db = await catalogue();
    await sell(db, [{ productId: "p1", quantity: 1 }, { productId: "p3", quantity: 4 }]);
    expect((await searchLocalProducts(db, "")).map((found) => [found.id, found.stock])).toEqual([["p6", 1], ["p3", -4]]);
    expect((await searchLocalProductsByName(db, "pao")).map((found) => found.stock)).toEqual([0]);
  });

  it("a barcode finds the product whatever its stock, never a service", async () => {
    const db = await catalogue();
    await sell(db, [{ productId: "p1", quantity: 1 }]);
    expect((await searchLocalProducts(db, undefined, "789100")).map((found) => found.stock)).toEqual([0]);
    expect(await searchLocalProducts(db, undefined, "789200")).toEqual([]);
    expect(await searchLocalProducts(db, undefined, "7891")).toEqual([]);
  });

  it("a stock entry recorded here shows its quantity and its units before any pull; a sold unit is not offered again", async () => {
    const db = await catalogue();
    await db.attributes.put({ id: "imei", name: "IMEI", capturePoint: "INVENTORY_ENTRY", scope: "global", categoryName: null });
    await db.productItems.bulkPut([
      { id: "u1", productId: "p6", status: "available", attributes: [{ attributeId: "imei", name: "IMEI", value: "111" }] },
      { id: "u2", productId: "p6", status: "sold", attributes: [] },
    ]);
    const unitItems = ["n1", "n2", "n3", "n4", "n5"].map((id, index) => ({ id, attributeValues: [{ attributeId: "imei", value: `35${index}` }] }));
    await enqueueCommand(db, { type: "inventoryMovement.create", storeId: "s", operatorUserId: "u", payload: { type: "entrada", items: [{ productId: "p6", quantity: 5, cost: 1, unitItems }] }, summary });
    expect((await searchLocalProducts(db, "celular"))[0]!.stock).toBe(6);

    await sell(db, [{ productId: "p6", quantity: 1, itemId: "n2" }]);
    const page = await listLocalUnits(db, "p6", 3);
    expect(page).toMatchObject({ total: 5, page: 1, perPage: 3 });
    expect(page.data.map((unit) => unit.id)).toEqual(["u1", "n1", "n3"]);
    expect(page.data[0]!.attributeValues).toEqual([{ id: "u1:imei", itemId: "u1", attributeId: "imei", value: "111", attribute: { id: "imei", name: "IMEI" } }]);
    expect((await searchLocalUnits(db, "p6", "351")).map((unit) => unit.id)).toEqual([]);
    expect((await searchLocalUnits(db, "p6", "354")).map((unit) => unit.id)).toEqual(["n5"]);
  });
});

describe("offline customers, sellers and attributes", () => {
  it("find documents from three digits and names otherwise, among active customers", async () => {
    const db = freshOfflineDb();
    await db.customers.bulkPut([
      { id: "c1", type: "PF", name: "Loja 12 Irmãos", document: "99999999999", phone: "11123", email: "", active: true },
      { id: "c2", type: "PF", name: "José", document: "52912345725", phone: null, email: "", active: true },
      { id: "c3", type: "PF", name: "Inativo 123", document: "12300000000", phone: null, email: "", active: false },
    ]);
    const ids = async (text: string) => (await searchLocalCustomers(db, text)).map((customer) => customer.id);
    expect(await ids("123")).toEqual(["c2"]);
    expect(await ids("12")).toEqual(["c1"]);
    expect(await ids("jose")).toEqual(["c2"]);
    expect(await ids(" ")).toEqual([]);
    expect((await searchLocalCustomers(db, "jose"))[0]).toMatchObject({ address: null, purchases: 0 });
  });

  it("sellers are active people who sell; attributes by capture point and category", async () => {
    const db = freshOfflineDb();
    await db.people.bulkPut([
      { id: "a", email: "", name: "Zé", active: true, isSeller: true, maxDiscountPercent: 5 },
      { id: "b", email: "", name: "Ana", active: true, isSeller: true, maxDiscountPercent: null },
      { id: "c", email: "", name: "Bia", active: false, isSeller: true, maxDiscountPercent: null },
      { id: "d", email: "", name: "Caio", active: true, isSeller: false, maxDiscountPercent: null },
    ]);
    expect(await listLocalSellers(db)).toEqual([{ id: "b", name: "Ana", maxDiscountPercent: null }, { id: "a", name: "Zé", maxDiscountPercent: 5 }]);
    await db.attributes.bulkPut([
      { id: "1", name: "IMEI", capturePoint: "INVENTORY_ENTRY", scope: "global", categoryName: null },
      { id: "2", name: "Cor", capturePoint: "INVENTORY_ENTRY", scope: "category", categoryName: "Celulares" },
      { id: "3", name: "Voltagem", capturePoint: "PRODUCT_DEFINITION", scope: "global", categoryName: null },
    ]);
    expect((await listLocalAttributes(db, "Celulares", "INVENTORY_ENTRY")).map((attribute) => [attribute.name, attribute.active])).toEqual([["Cor", true], ["IMEI", true]]);
    expect((await listLocalAttributes(db, "", "INVENTORY_ENTRY")).map((attribute) => attribute.name)).toEqual(["IMEI"]);
  });

  it("folds accents and case", () => {
    expect(foldAccents("Ação Çé")).toBe("acao ce");
    expect(foldAccents(undefined)).toBe("");
  });
});

describe("the offline cash register", () => {
  const open = (db: ReturnType<typeof freshOfflineDb>, id: string, operatorUserId: string, occurredAt: string) =>
    enqueueCommand(db, { type: "cashSession.open", storeId: "s", operatorUserId, occurredAt, payload: { id, openingChange: 100, shift: null, notes: null }, summary });
  const session = (id: string, openedByUserId: string, openedAt: string, extra = {}) => ({
    id, date: "2026-03-01", number: 1, shift: null, status: "open" as const, openedAt, openedByUserId, openingChange: 50, closingChange: null, closedAt: null, ...extra,
  });

  it("a session opened here is open with number null until the server answers, then takes the number of a pull", async () => {
    const db = await boundOfflineDb("s");
    const record = await open(db, "s1", "me", "2026-03-10T12:00:00.000Z");
    expect((await localCurrentCashRegister(db, { id: "me" })).session).toMatchObject({ id: "s1", number: null, status: "open", date: "2026-03-10", openedByName: null });
    await db.outbox.update(record.id, { state: "acked", ackedAt: "2026-03-10T12:00:01.000Z", result: { number: 7, date: "2026-03-10" } });
    expect((await localCurrentCashRegister(db, { id: "me" })).session?.number).toBe(7);
    await db.cashSessions.put(session("s1", "me", "2026-03-10T12:00:00.000Z", { number: null }));
    expect((await localCurrentCashRegister(db, { id: "me" })).session?.number).toBe(7);
  });

  it("per user, another user's session is not current; otherwise one's own wins over a newer one", async () => {
    const db = await boundOfflineDb("s");
    await db.people.put({ id: "me", email: "", name: "Carla", active: true, isSeller: true, maxDiscountPercent: null });
    await db.cashSessions.bulkPut([session("mine", "me", "2026-03-10T08:00:00.000Z"), session("theirs", "other", "2026-03-10T09:00:00.000Z")]);
    expect((await localCurrentCashRegister(db, { id: "me" })).session).toMatchObject({ id: "mine", openedByName: "Carla" });
    expect((await localCurrentCashRegister(db, { id: "third" })).session?.id).toBe("theirs");
    await db.config.put({ id: "config", company: { cashRegisterPerUser: true, requireOpenCashRegister: true }, features: [], permissions: [] });
    const perUser = await localCurrentCashRegister(db, { id: "third" });
    expect(perUser).toMatchObject({ session: null, cashRegisterPerUser: true, requireOpenCashRegister: true, suggestedOpeningChange: null });
  });

  it("another store's commands left in the outbox say nothing of this store's register or stock", async () => {
    const db = await catalogue();
    const otherStore = { storeId: "other", operatorUserId: "me", summary };
    await enqueueCommand(db, { ...otherStore, type: "cashSession.open", occurredAt: "2026-03-10T12:00:00.000Z", payload: { id: "theirs", openingChange: 100, shift: null, notes: null } });
    await enqueueSale(db, { ...otherStore, payload: { items: [{ productId: "p1", quantity: 1 }] } });
    await enqueueCommand(db, { ...otherStore, type: "inventoryMovement.create", payload: { type: "entrada", items: [{ productId: "p2", quantity: 4, cost: 1 }] } });
    expect((await localCurrentCashRegister(db, { id: "me" })).session).toBeNull();
    expect((await searchLocalProductsByName(db, "")).map((found) => [found.id, found.stock])).toEqual([
      ["p2", 0],
      ["p6", 1],
      ["p1", 1],
      ["p3", 0],
    ]);
  });

  it("a closing recorded here closes the session and suggests its change next time", async () => {
    const db = await boundOfflineDb("s");
    await db.cashSessions.put(session("s1", "me", "2026-03-10T08:00:00.000Z"));
    await enqueueCommand(db, { type: "cashSession.close", storeId: "s", operatorUserId: "me", occurredAt: "2026-03-10T18:00:00.000Z", payload: { sessionId: "s1", counts: [], closingChange: 80 }, summary });
    expect(await localCurrentCashRegister(db, { id: "me" })).toMatchObject({ session: null, suggestedOpeningChange: 80, requireOpenCashRegister: false });
  });
});
