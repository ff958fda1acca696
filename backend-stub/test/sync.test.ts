import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { shopToday } from "../src/shop-day.js";
import { ADMIN, CASHIER, MANAGER, useStub } from "./support.js";

type Result = { id: string; status: string; result?: Record<string, unknown> | null; flags?: string[]; reason?: string | null };

let seq = 0;
function command(type: string, payload: Record<string, unknown>, operatorUserId = "user-cashier") {
  seq += 1;
  return { id: `cmd-${seq}`, seq, type, occurredAt: "2026-03-10T13:00:00.000Z", operatorUserId, payload };
}
const saleOf = (items: unknown[], extra: Record<string, unknown> = {}) =>
  command("sale.create", { id: `offline-sale-${seq + 1}`, items, payments: [{ method: "dinheiro", amount: 18.9 }], discount: 0, emitNFCe: false, ...extra });
const coffee = { productId: "prod-1", quantity: 1, unitPrice: 18.9 };
// The sales pushed by these tests, apart from the seeded ones.
const pushedSales = (fx: ReturnType<typeof useStub>) => fx.stub.state.sales.filter((sale) => sale.id.startsWith("offline-sale-"));

describe("POST /sync/push", () => {
  const fx = useStub();
  const push = async (credential: string, commands: unknown[]) => {
    const res = await fx.call("/sync/push", {
      method: "POST",
      headers: { "Content-Type": "application/json", "x-device-credential": credential },
      body: JSON.stringify({ commands }),
    });
    return { status: res.status, results: res.status === 200 ? ((await res.json()) as { results: Result[] }).results : [] };
  };

  it("refuses an unknown credential and a batch above 50", async () => {
    assert.equal((await push("dc_nobody", [])).status, 401);
    const credential = fx.stub.control.issueDeviceCredential();
    assert.equal((await push(credential, Array.from({ length: 51 }, () => saleOf([coffee])))).status, 400);
  });

  it("applies a sale before answering, with the client's id, and a repeat is a duplicate applied once", async () => {
    const credential = fx.stub.control.issueDeviceCredential();
    const sale = saleOf([coffee]);
    const { results } = await push(credential, [sale]);
    assert.deepEqual(results, [{ id: sale.id, status: "accepted", result: { saleId: sale.payload.id }, flags: [], reason: null }]);
    assert.equal(fx.stub.state.products.find((product) => product.id === "prod-1")!.stock, 39);
    assert.deepEqual(pushedSales(fx).map((recorded) => [recorded.id, recorded.status, recorded.nfceEmissionType, recorded.operator]), [[sale.payload.id, "autorizada", 1, "Carla Dias"]]);

    const again = await push(credential, [sale]);
    assert.equal(again.results[0]!.status, "duplicate");
    assert.deepEqual(again.results[0]!.result, { saleId: sale.payload.id });
    assert.equal(pushedSales(fx).length, 1);
    assert.equal(fx.stub.state.products.find((product) => product.id === "prod-1")!.stock, 39);
  });

  it("a sale first posted online under a key and then queued under that key as its id is the online sale, once", async () => {
    const credential = fx.stub.control.issueDeviceCredential();
    const cashier = await fx.signIn(CASHIER);
    const postOnline = (key: string, method: string) =>
      fx.callAs(cashier, "/sales", {
        method: "POST",
        headers: { "Content-Type": "application/json", "Idempotency-Key": key },
        body: JSON.stringify({ items: [coffee], payments: [{ method, amount: 18.9 }], discount: 0, emitNFCe: false }),
      });
    const online = await postOnline("offline-sale-online", "pix");
    assert.equal(online.status, 201);
    const onlineId = ((await online.json()) as { sale: { id: string } }).sale.id;
    const refused = await fx.callAs(cashier, "/sales", { method: "POST", headers: { "Content-Type": "application/json", "Idempotency-Key": "offline-sale-refused" }, body: JSON.stringify({ items: [], payments: [] }) });
    assert.equal(refused.status, 422);
    const salesBefore = fx.stub.state.sales.length;

    const sameSale = saleOf([coffee], { id: "offline-sale-online", payments: [{ method: "dinheiro", amount: 18.9 }] });
    const neverRecorded = saleOf([coffee], { id: "offline-sale-refused" });
    const { results } = await push(credential, [sameSale, neverRecorded]);
    assert.deepEqual(results.map((result) => [result.status, result.result]), [
      ["duplicate", { saleId: onlineId }],
      ["accepted", { saleId: "offline-sale-refused" }],
    ]);
    assert.equal(fx.stub.state.sales.length, salesBefore + 1);
    assert.equal(fx.stub.state.products.find((product) => product.id === "prod-1")!.stock, 38);
    assert.equal((await push(credential, [sameSale])).results[0]!.status, "duplicate");
  });

  it("rejects what cannot be recorded and flags what does not match, each with an issue", async () => {
    const credential = fx.stub.control.issueDeviceCredential();
    fx.stub.state.users.push({ id: "user-other", name: "Outra", email: "o@x.test", role: "cashier", storeId: "store-1", password: "x", active: false });
    const cases: Array<[string, ReturnType<typeof command>, Partial<Result>]> = [
      ["unknown product", saleOf([{ ...coffee, productId: "prod-x" }]), { status: "rejected", reason: "product_not_found" }],
      ["NFC-e asked", saleOf([coffee], { emitNFCe: true }), { status: "rejected", reason: "nfce_offline_not_allowed" }],
      ["no items", saleOf([]), { status: "rejected", reason: "invalid_payload" }],
      ["no operator", command("sale.create", { id: "s-x", items: [coffee], payments: [] }, ""), { status: "rejected", reason: "operator_missing" }],
      ["inactive operator", command("sale.create", { id: "s-y", items: [coffee], payments: [] }, "user-other"), { status: "rejected", reason: "operator_unknown" }],
      ["movement of an unknown session", command("cashMovement.create", { id: "m-1", sessionId: "nope", kind: "sangria", amount: 10 }), { status: "rejected", reason: "session_not_found" }],
      // What POST /sales refuses as no sale at all is refused here too.
      ["a negative payment", saleOf([coffee], { payments: [{ method: "dinheiro", amount: 25 }, { method: "pix", amount: -6.1 }] }), { status: "rejected", reason: "invalid_payload" }],
      ["an unknown payment method", saleOf([coffee], { payments: [{ method: "fiado", amount: 18.9 }] }), { status: "rejected", reason: "invalid_payload" }],
      ["a discount above the subtotal", saleOf([coffee], { discount: 20, payments: [{ method: "dinheiro", amount: 1 }] }), { status: "rejected", reason: "invalid_payload" }],
      ["payments short of the total", saleOf([coffee], { payments: [{ method: "dinheiro", amount: 10 }] }), { status: "rejected", reason: "invalid_payload" }],
      ["more than the stock, another price", saleOf([{ productId: "prod-2", quantity: 5, unitPrice: 4 }], { payments: [{ method: "dinheiro", amount: 20 }] }), { status: "accepted", flags: ["price_stale", "stock_negative"] }],
      ["an inactive product", saleOf([{ productId: "prod-5", quantity: 1, unitPrice: 21.5 }], { payments: [{ method: "pix", amount: 21.5 }] }), { status: "accepted", flags: ["product_inactive", "stock_negative"] }],
    ];
    const { results } = await push(credential, cases.map(([, pushed]) => pushed));
    for (const [index, [name, , expected]] of cases.entries()) assert.deepEqual({ ...results[index], ...expected }, results[index], name);
    assert.equal(fx.stub.state.products.find((product) => product.id === "prod-2")!.stock, -2);
    const issues = fx.stub.state.sync.issues;
    assert.equal(issues.filter((issue) => issue.status === "rejected").length, 10);
    assert.equal(pushedSales(fx).length, 2);
    assert.equal(issues.filter((issue) => issue.status === "accepted").length, 2);
  });

  it("a sale made offline on a day of a closed month enters finance on today, flagged with the day its money went", async () => {
    const manager = await fx.signIn(MANAGER);
    const started = await fx.callAs(manager, "/finance/setup", { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ openingBalance: 0, backfillSales: false }) });
    assert.equal(started.status, 204);
    const closed = fx.stub.state.finance.closedMonths[0]!.month;
    const sale = { ...saleOf([coffee]), occurredAt: `${closed}-15T15:00:00.000Z` };
    const { results } = await push(fx.stub.control.issueDeviceCredential(), [sale]);
    assert.deepEqual([results[0]!.status, results[0]!.flags], ["accepted", ["closed_month"]]);
    const today = shopToday();
    assert.deepEqual(fx.stub.state.sync.issues.map((issue) => [issue.saleId, issue.flags, issue.postedOn]), [[sale.payload.id, ["closed_month"], today]]);
    const read = async (path: string) => (await (await fx.callAs(manager, path)).json()) as Record<string, unknown>;
    assert.deepEqual((await read(`/finance/reconciliation?month=${today.slice(0, 7)}`)).salesInMonth, 18.9);
    assert.deepEqual([(await read("/finance/summary")).balance, await read(`/finance/closing?month=${closed}`)], [18.9, []]);
  });

  it("once one command answers retry, the rest of the batch answers retry and nothing of it is applied", async () => {
    const credential = fx.stub.control.issueDeviceCredential();
    const batch = [saleOf([coffee]), saleOf([coffee]), saleOf([coffee])];
    fx.stub.state.sync.retryOnce.add(batch[1]!.id);
    const first = await push(credential, batch);
    assert.deepEqual(first.results.map((result) => result.status), ["accepted", "retry", "retry"]);
    assert.equal(pushedSales(fx).length, 1);
    const second = await push(credential, batch);
    assert.deepEqual(second.results.map((result) => result.status), ["duplicate", "accepted", "accepted"]);
    assert.equal(pushedSales(fx).length, 3);
  });

  it("cash sessions are numbered and dated by the server; customers and stock entries keep the client's ids", async () => {
    const credential = fx.stub.control.issueDeviceCredential();
    const open = command("cashSession.open", { id: "sess-1", openingChange: 100, shift: null, notes: null });
    const entry = command("inventoryMovement.create", {
      date: "2026-03-10",
      type: "entrada",
      items: [{ productId: "prod-4", quantity: 2, cost: 6.8, unitItems: [{ id: "unit-1", attributeValues: [{ attributeId: "attr-3", value: "3569" }] }, { id: "unit-2", attributeValues: [] }] }],
      reason: "Compra",
      notes: null,
    });
    const { results } = await push(credential, [
      open,
      command("cashMovement.create", { id: "mov-1", sessionId: "sess-1", kind: "sangria", amount: 50, note: "Banco" }),
      command("cashSession.close", { sessionId: "sess-1", counts: [], closingChange: 50, notes: null }),
      command("customer.create", { id: "cust-new", type: "PF", name: "Rita Alves", document: "39053344705", phone: "11988887777", email: "" }),
      entry,
    ]);
    assert.deepEqual(results.map((result) => result.status), ["accepted", "accepted", "accepted", "accepted", "accepted"]);
    assert.deepEqual(results[0]!.result, { id: "sess-1", number: 1, date: "2026-03-10" });
    assert.equal(fx.stub.state.cashSessions[0]!.status, "closed");
    assert.ok(fx.stub.state.customers.some((customer) => customer.id === "cust-new"));
    assert.equal(fx.stub.state.products.find((product) => product.id === "prod-4")!.stock, 27);
    // Recorded in the movement store like an online entry, so the movements list shows it.
    assert.deepEqual(fx.stub.state.stockMovements.map((movement) => [movement.type, movement.productId, movement.quantity, movement.cost, movement.reason]), [["entrada", "prod-4", 2, 6.8, "Compra"]]);
    assert.deepEqual(fx.stub.state.catalogue.items.filter((unit) => unit.id.startsWith("unit-")).map((unit) => [unit.id, unit.status, unit.attributeValues[0]?.value]), [["unit-1", "available", "3569"], ["unit-2", "available", undefined]]);
  });

  it("a customer registered offline is written as online: a CPF another customer holds or a broken field is rejected and stores nothing", async () => {
    const credential = fx.stub.control.issueDeviceCredential();
    const customer = (id: string, fields: Record<string, unknown>) => command("customer.create", { id, type: "PF", name: "Rita Alves", document: null, phone: "", email: "", ...fields });
    const cases: [what: string, fields: Record<string, unknown>, reason: string][] = [
      ["the CPF of a customer of the store", { document: "111.444.777-35" }, "document_taken"],
      ["the CNPJ of a customer of the store", { type: "PJ", document: "11222333000181" }, "document_taken"],
      ["a CPF of ten digits", { document: "1114447773" }, "invalid_payload"],
      ["a blank name", { name: "  " }, "invalid_payload"],
      ["a name with a line break", { name: "Rita\r\nAlves" }, "invalid_payload"],
      ["a broken e-mail", { email: "rita@" }, "invalid_payload"],
    ];
    const before = fx.stub.state.customers.length;
    for (const [index, [what, fields, reason]] of cases.entries()) {
      const { results } = await push(credential, [customer(`cust-off-${index}`, fields)]);
      assert.deepEqual([results[0]!.status, results[0]!.reason], ["rejected", reason], what);
    }
    assert.equal(fx.stub.state.customers.length, before);
  });

  it("a register pushed from a counter is opened by the online rule: one per user when the settings say so, a warning when one is open", async () => {
    const [cashier, manager] = [await fx.signIn(CASHIER), await fx.signIn(MANAGER)];
    const cases: [perUser: boolean, pushedBy: string, flags: string[]][] = [
      [false, "user-manager", ["register_already_open"]],
      [true, "user-manager", []],
      [true, "user-cashier", ["register_already_open"]],
    ];
    for (const [index, [perUser, pushedBy, flags]] of cases.entries()) {
      fx.stub.state.cashSessions.length = 0;
      const saved = await fx.callAs(manager, "/settings/company", { method: "PATCH", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ cashRegisterPerUser: perUser }) });
      assert.equal(saved.status, 200);
      const opened = await fx.callAs(cashier, "/cash-register/sessions", { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ openingChange: 100 }) });
      assert.equal(opened.status, 201);
      const credential = fx.stub.control.issueDeviceCredential();
      const { results } = await push(credential, [command("cashSession.open", { id: `sess-${index}`, openingChange: 50, shift: null, notes: null }, pushedBy)]);
      assert.deepEqual([results[0]!.status, results[0]!.flags, results[0]!.result?.number], ["accepted", flags, 2], `per user ${perUser}, pushed by ${pushedBy}`);
      const pulled = await fx.call("/sync/pull?collection=config", { headers: { "x-device-credential": credential } });
      const { upserts } = (await pulled.json()) as { upserts: Array<{ company: Record<string, unknown> }> };
      assert.equal(upserts[0]!.company.cashRegisterPerUser, perUser);
    }
  });

  it("a company registered offline keeps the letters of its CNPJ", async () => {
    const credential = fx.stub.control.issueDeviceCredential();
    const { results } = await push(credential, [command("customer.create", { id: "cust-pj", type: "PJ", name: "Nova Ltda", document: "12.ABC.345/01DE-35", phone: "", email: "" })]);
    assert.equal(results[0]!.status, "accepted");
    assert.equal(fx.stub.state.customers.find((customer) => customer.id === "cust-pj")!.document, "12ABC34501DE35");
  });

  it("a register opened offline is the store's register: the online check counts its offline sales and movements", async () => {
    const credential = fx.stub.control.issueDeviceCredential();
    const { results } = await push(credential, [
      command("cashSession.open", { id: "sess-off", openingChange: 100, shift: null, notes: null }),
      saleOf([coffee], { cashRegisterSessionId: "sess-off", payments: [{ method: "dinheiro", amount: 20 }] }),
      saleOf([coffee], { cashRegisterSessionId: "sess-off", payments: [{ method: "pix", amount: 18.9 }] }),
      command("cashMovement.create", { id: "mov-off", sessionId: "sess-off", kind: "sangria", amount: 30, note: "Cofre" }),
    ]);
    assert.deepEqual(results.map((result) => [result.status, result.flags]), Array(4).fill(["accepted", []]));
    const cashier = await fx.signIn(CASHIER);
    const current = (await (await fx.callAs(cashier, "/cash-register/current")).json()) as { session: { id: string } | null };
    assert.equal(current.session?.id, "sess-off");
    // Another one cannot be opened online while the offline one is open.
    const again = await fx.callAs(cashier, "/cash-register/sessions", { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ openingChange: 0 }) });
    assert.equal(again.status, 409);
    const check = (await (await fx.callAs(cashier, "/cash-register/sessions/sess-off")).json()) as { lines: Array<{ method: string; expected: number }>; movements: Array<{ id: string }> };
    const expected = Object.fromEntries(check.lines.map((line) => [line.method, line.expected]));
    // Cash: 18,90 kept of 20,00 (1,10 went back as change) + 100 opening − 30 withdrawn.
    assert.deepEqual([expected.dinheiro, expected.pix], [88.9, 18.9]);
    assert.deepEqual(check.movements.map((movement) => movement.id), ["mov-off"]);

    await push(credential, [command("cashSession.close", { sessionId: "sess-off", counts: [{ method: "dinheiro", countedAmount: 88.9 }], closingChange: 50, notes: null })]);
    const closed = (await (await fx.callAs(cashier, "/cash-register/sessions/sess-off")).json()) as { session: { status: string; closedByName: string | null }; lines: Array<{ method: string; difference: number | null }> };
    assert.deepEqual([closed.session.status, closed.session.closedByName, closed.lines[0]!.difference], ["closed", "Carla Dias", 0]);
  });

  it("a register opened online reaches the offline copy", async () => {
    const credential = fx.stub.control.issueDeviceCredential();
    const cashier = await fx.signIn(CASHIER);
    const opened = await fx.callAs(cashier, "/cash-register/sessions", { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ openingChange: 50 }) });
    const { id } = (await opened.json()) as { id: string };
    const res = await fx.call("/sync/pull?collection=cashSessions", { headers: { "x-device-credential": credential } });
    const { upserts } = (await res.json()) as { upserts: Array<{ id: string; status: string; openingChange: number }> };
    assert.deepEqual(upserts.map((session) => [session.id, session.status, session.openingChange]), [[id, "open", 50]]);
  });
});

describe("GET /sync/pull", () => {
  const fx = useStub();
  const pull = async (credential: string, collection: string, cursor?: string) => {
    const query = new URLSearchParams({ collection, ...(cursor === undefined ? {} : { cursor }) });
    const res = await fx.call(`/sync/pull?${query}`, { headers: { "x-device-credential": credential } });
    assert.equal(res.status, 200);
    return (await res.json()) as { upserts: Array<{ id: string; stock?: number }>; deletes: string[]; cursor: string; more: boolean };
  };

  it("serves a paged snapshot, then only the changes since the cursor, deletions included", async () => {
    const credential = fx.stub.control.issueDeviceCredential();
    fx.stub.state.sync.pageSize = 4;
    const first = await pull(credential, "products");
    assert.equal(first.upserts.length, 4);
    assert.equal(first.more, true);
    const second = await pull(credential, "products", first.cursor);
    assert.deepEqual(second.upserts.map((product) => product.id), ["prod-5", "prod-6"]);
    assert.equal(second.more, false);
    assert.deepEqual(await pull(credential, "products", second.cursor), { upserts: [], deletes: [], cursor: second.cursor, more: false });

    fx.stub.state.products.find((product) => product.id === "prod-1")!.stock = 7;
    fx.stub.state.products.splice(fx.stub.state.products.findIndex((product) => product.id === "prod-6"), 1);
    const changes = await pull(credential, "products", second.cursor);
    assert.deepEqual(changes.upserts.map((product) => [product.id, product.stock]), [["prod-1", 7]]);
    assert.deepEqual(changes.deletes, ["prod-6"]);
  });

  it("serves the store's configuration, staff and other collections, and refuses unknown ones", async () => {
    const credential = fx.stub.control.issueDeviceCredential();
    Object.assign(fx.stub.state.stores[0]!, { cashRegisterPerUser: true });
    const [config] = (await pull(credential, "config")).upserts as unknown as Array<{ company: Record<string, unknown>; features: Array<{ featureKey: string }>; permissions: unknown[] }>;
    assert.ok(config!.features.some((feature) => feature.featureKey === "offline_pos"));
    assert.deepEqual([config!.company.requireOpenCashRegister, config!.company.cashRegisterPerUser], [false, true]);
    assert.ok(config!.permissions.length > 0);
    assert.deepEqual((await pull(credential, "people")).upserts.map((person) => person.id).sort(), ["user-admin", "user-cashier", "user-manager"]);
    for (const collection of ["cashSessions", "productItems", "customers", "attributes"]) await pull(credential, collection);
    const res = await fx.call("/sync/pull?collection=sales", { headers: { "x-device-credential": credential } });
    assert.equal(res.status, 400);
  });
});

describe("devices and issues", () => {
  const fx = useStub();

  it("an admin or manager registers this computer under a name; the credential then syncs, signs in and tells its name", async () => {
    const register = async (email: string, body: unknown) =>
      fx.callAs(await fx.signIn(email), "/devices", { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });
    const refusals: Array<[string, string, unknown, number]> = [
      ["a cashier", CASHIER, { name: "Caixa 2" }, 403],
      ["no name", MANAGER, { name: "  " }, 422],
      ["a name too long", MANAGER, { name: "x".repeat(61) }, 422],
    ];
    for (const [name, email, body, status] of refusals) assert.equal((await register(email, body)).status, status, name);
    assert.equal(fx.stub.state.sync.devices.length, 0);

    const res = await register(MANAGER, { name: " Caixa 2 " });
    assert.equal(res.status, 201);
    const device = (await res.json()) as { id: string; name: string; storeId: string; credential: string };
    assert.deepEqual({ ...device, credential: typeof device.credential }, { id: device.id, name: "Caixa 2", storeId: "store-1", credential: "string" });
    const me = await fx.call("/devices/me", { headers: { "x-device-credential": device.credential } });
    assert.deepEqual(await me.json(), { id: device.id, name: "Caixa 2", storeId: "store-1" });
    const pull = await fx.call("/sync/pull?collection=config", { headers: { "x-device-credential": device.credential } });
    assert.equal(pull.status, 200);
    const login = await fx.call("/auth/login", {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ email: CASHIER, password: "senha123", deviceCredential: device.credential }),
    });
    assert.equal(login.status, 200);
  });

  it("the heartbeat reports the queue; staff list the computers and resolve issues", async () => {
    const credential = fx.stub.control.issueDeviceCredential("store-1", "Caixa 1");
    const beat = await fx.call("/devices/heartbeat", {
      method: "POST",
      headers: { "Content-Type": "application/json", "x-device-credential": credential },
      body: JSON.stringify({ appVersion: "1.2.0", pendingCount: 2, rejectedCount: 0, oldestPendingAt: "2020-01-01T00:00:00.000Z" }),
    });
    assert.equal(beat.status, 204);
    const me = await fx.call("/devices/me", { headers: { "x-device-credential": credential } });
    assert.deepEqual(((await me.json()) as { name: string; storeId: string }), { id: "device-1", name: "Caixa 1", storeId: "store-1" });
    assert.equal((await fx.call("/devices/me", { headers: { "x-device-credential": "dc_x" } })).status, 401);
    const admin = await fx.signIn(ADMIN);
    const devices = (await (await fx.callAs(admin, "/devices")).json()) as Array<{ name: string; attention: string | null; pendingCount: number }>;
    assert.deepEqual(devices.map(({ name, attention, pendingCount }) => ({ name, attention, pendingCount })), [{ name: "Caixa 1", attention: "queue_stuck", pendingCount: 2 }]);
    assert.equal((await fx.callAs(await fx.signIn(CASHIER), "/devices")).status, 403);

    await fx.call("/sync/push", {
      method: "POST",
      headers: { "Content-Type": "application/json", "x-device-credential": credential },
      body: JSON.stringify({ commands: [saleOf([{ productId: "prod-2", quantity: 9, unitPrice: 5.49 }], { payments: [{ method: "dinheiro", amount: 49.41 }] })] }),
    });
    const open = (await (await fx.callAs(admin, "/sync/issues")).json()) as { data: Array<{ id: string; flags: string[]; deviceName: string; saleTotal: number }>; total: number };
    assert.equal(open.total, 1);
    assert.deepEqual(open.data[0]!.flags, ["stock_negative"]);
    assert.equal(open.data[0]!.deviceName, "Caixa 1");
    const resolved = await fx.callAs(admin, `/sync/issues/${open.data[0]!.id}/resolve`, { method: "POST" });
    assert.equal(((await resolved.json()) as { resolvedByName: string }).resolvedByName, "Ana Souza");
    assert.equal(((await (await fx.callAs(admin, "/sync/issues")).json()) as { total: number }).total, 0);
    assert.equal(((await (await fx.callAs(admin, "/sync/issues?resolved=true")).json()) as { total: number }).total, 1);
    assert.equal((await fx.callAs(admin, "/sync/issues/nope/resolve", { method: "POST" })).status, 404);
  });
});
