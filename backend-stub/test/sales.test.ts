import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { ADMIN, CASHIER, MANAGER, useStub } from "./support.js";

interface SaleResult {
  sale: Record<string, unknown> & { id: string; status: string; total: number };
  status: string;
  nfceNumber: number | null;
  nfceKey: string | null;
  nfceProtocol: string | null;
  nfceEmissionType: number | null;
  nfceContingencyAt: string | null;
  rejectionReason: string | null;
}

const cashSale = (extra: Record<string, unknown> = {}) => ({
  items: [{ productId: "prod-1", quantity: 2, unitPrice: 18.9 }],
  payments: [{ method: "dinheiro", amount: 50 }],
  discount: 0,
  emitNFCe: false,
  ...extra,
});

// The access key's last digit: modulo 11 over the first 43 with weights 2 to 9 from the right.
function keyCheckDigitHolds(key: string): boolean {
  let sum = 0;
  for (let i = 42, w = 2; i >= 0; i--, w = w === 9 ? 2 : w + 1) sum += Number(key[i]) * w;
  const rest = sum % 11;
  return Number(key[43]) === (rest < 2 ? 0 : 11 - rest);
}

describe("sales resource", () => {
  const fx = useStub();
  const post = async (session: LoginResponse, path: string, body?: unknown, headers: Record<string, string> = {}) =>
    fx.callAs(session, path, {
      method: "POST",
      headers: { "Content-Type": "application/json", ...headers },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
  const record = async (body: unknown, email = CASHIER) => {
    const res = await post(await fx.signIn(email), "/sales", body);
    return { status: res.status, body: (await res.json()) as SaleResult & { message?: string } };
  };
  const stock = (id: string) => fx.stub.state.products.find((p) => p.id === id)!.stock;

  describe("recording a sale", () => {
    it("records a sale without NFC-e, takes the goods out of stock and names the operator", async () => {
      const { status, body } = await record(cashSale());
      assert.equal(status, 201);
      assert.equal(body.status, "autorizada");
      assert.equal(body.nfceNumber, null);
      assert.equal(body.sale.total, 37.8);
      assert.equal(body.sale.operator, "Carla Dias");
      assert.equal(body.sale.paymentMethod, "dinheiro");
      assert.equal(stock("prod-1"), 38);
    });

    it("a repeated idempotency key records the sale once", async () => {
      const cashier = await fx.signIn(CASHIER);
      const first = await post(cashier, "/sales", cashSale(), { "Idempotency-Key": "sale-k1" });
      const again = await post(cashier, "/sales", cashSale(), { "Idempotency-Key": "sale-k1" });
      assert.equal(((await first.json()) as SaleResult).sale.id, ((await again.json()) as SaleResult).sale.id);
      assert.equal(fx.stub.state.sales.length, 7);
      assert.equal(stock("prod-1"), 38);
    });

    it("tells what a key holds: the sale recorded under it as it stands now, nothing, or a refusal as nothing", async () => {
      const cashier = await fx.signIn(CASHIER);
      const heldBy = async (session: LoginResponse, key: string) => {
        const res = await fx.callAs(session, `/sales/by-key/${key}`);
        return { status: res.status, body: (await res.json()) as { state: string; result?: SaleResult } };
      };
      await post(cashier, "/sales", cashSale(), { "Idempotency-Key": "sale-held" });
      await post(cashier, "/sales", cashSale({ items: [] }), { "Idempotency-Key": "sale-refused" });
      const held = await heldBy(cashier, "sale-held");
      assert.equal(held.status, 200);
      assert.equal(held.body.state, "recorded");
      assert.equal(held.body.result?.sale.total, 37.8);
      assert.equal(held.body.result?.status, "autorizada");
      const cases: Array<[string, string]> = [
        ["sale-refused", "none"],
        ["never-sent", "none"],
      ];
      for (const [key, state] of cases) assert.deepEqual((await heldBy(cashier, key)).body, { state }, key);
      assert.equal(fx.stub.state.sales.length, 7);
      assert.equal((await fx.call("/sales/by-key/sale-held")).status, 401);
    });

    it("refuses a sale that is not whole, with the reason", async () => {
      const cases: Array<[Record<string, unknown>, string]> = [
        [{ items: [] }, "A venda precisa de pelo menos um item."],
        [{ items: [{ productId: "prod-x", quantity: 1, unitPrice: 1 }] }, "Item 1: produto não encontrado."],
        [{ items: [{ productId: "prod-5", quantity: 1, unitPrice: 21.5 }] }, "Item 1: o produto Café Solúvel 200 g (fora de linha) está inativo."],
        [{ items: [{ productId: "prod-1", quantity: 0, unitPrice: 18.9 }] }, "Item 1: quantidade inválida."],
        [{ payments: [{ method: "boleto", amount: 50 }] }, "Pagamento 1: forma de pagamento inválida."],
        [{ payments: [{ method: "credito_parcelado", amount: 37.8 }] }, "Pagamento 1: número de parcelas inválido."],
        [{ payments: [{ method: "pix", amount: "37.79" }] }, "Os pagamentos não cobrem o total da venda."],
        [{ discount: 40 }, "O desconto não pode passar do subtotal."],
        [{ customerId: "cust-x" }, "Cliente não encontrado."],
      ];
      for (const [extra, message] of cases) {
        const { status, body } = await record(cashSale(extra), MANAGER);
        assert.deepEqual([status, body.message], [422, message], JSON.stringify(extra));
      }
      assert.equal(fx.stub.state.sales.length, 6);
    });

    it("a cashier needs apply_discount for a discount and change_seller to credit someone else", async () => {
      fx.stub.control.setPermission("apply_discount", false);
      const cases: Array<[email: string, extra: Record<string, unknown>, status: number]> = [
        [CASHIER, { discount: 1, payments: [{ method: "pix", amount: 36.8 }] }, 403],
        [MANAGER, { discount: 1, payments: [{ method: "pix", amount: 36.8 }] }, 201],
        [CASHIER, { sellerUserId: "user-manager" }, 403],
        [CASHIER, { sellerUserId: "user-cashier" }, 201],
        [ADMIN, { sellerUserId: "user-cashier" }, 201],
      ];
      for (const [email, extra, status] of cases) {
        assert.equal((await record(cashSale(extra), email)).status, status, `${email} ${JSON.stringify(extra)}`);
      }
      fx.stub.control.setPermission("change_seller", true);
      assert.equal((await record(cashSale({ sellerUserId: "user-manager" }))).status, 201);
    });
  });

  describe("NFC-e", () => {
    it("answers the scripted outcome of the state", async () => {
      const cases: Array<[outcome: "authorized" | "pending" | "contingency" | "rejected", status: string, emission: number, protocol: boolean]> = [
        ["authorized", "autorizada", 1, true],
        ["pending", "pendente", 1, false],
        ["contingency", "contingencia", 9, false],
        ["rejected", "rejeitada", 1, false],
      ];
      for (const [outcome, status, emission, protocol] of cases) {
        fx.stub.control.sales.setNfceOutcome(outcome);
        const { body } = await record(cashSale({ emitNFCe: true }));
        assert.equal(body.status, status, outcome);
        assert.equal(body.sale.status, status, outcome);
        assert.equal(body.nfceEmissionType, emission, outcome);
        assert.equal(body.nfceProtocol !== null, protocol, outcome);
        assert.ok(body.nfceKey && /^\d{44}$/.test(body.nfceKey) && keyCheckDigitHolds(body.nfceKey), outcome);
        assert.equal(body.nfceContingencyAt !== null, outcome === "contingency");
        assert.equal(body.rejectionReason !== null, outcome === "rejected");
      }
    });

    it("a sale's own outcome wins over the default; re-sending a rejected NFC-e issues it with the same number", async () => {
      const cashier = await fx.signIn(CASHIER);
      fx.stub.control.sales.setNfceOutcome("rejected", { saleId: "sale-1005", rejectionReason: "Rejeição 999: teste" });
      const pending = (await (await post(cashier, "/sales/sale-1005/nfce")).json()) as SaleResult;
      assert.deepEqual([pending.status, pending.rejectionReason, pending.nfceNumber], ["rejeitada", "Rejeição 999: teste", 104]);
      const resent = (await (await post(cashier, "/sales/sale-1004/nfce")).json()) as SaleResult;
      assert.deepEqual([resent.status, resent.nfceNumber, resent.rejectionReason], ["autorizada", 103, null]);
      const consulted = (await (await post(cashier, "/sales/sale-1001/nfce")).json()) as SaleResult;
      assert.equal(consulted.nfceProtocol, "135250000000101");
    });

    it("transmits a contingency NFC-e within 24 hours; later the state refuses it", async () => {
      const cashier = await fx.signIn(CASHIER);
      const issuedAt = Date.parse("2025-06-03T11:05:00.000Z");
      fx.stub.control.sales.setNow(issuedAt + 24 * 3600_000 + 1);
      const late = (await (await post(cashier, "/sales/sale-1003/nfce")).json()) as SaleResult;
      assert.equal(late.status, "rejeitada");
      assert.match(late.rejectionReason ?? "", /24 horas/);

      fx.stub.control.reset();
      fx.stub.control.sales.setNow(issuedAt + 24 * 3600_000);
      const inTime = (await (await post(await fx.signIn(CASHIER), "/sales/sale-1003/nfce")).json()) as SaleResult;
      assert.deepEqual([inTime.status, inTime.nfceEmissionType, inTime.nfceProtocol !== null], ["autorizada", 9, true]);
    });

    it("cancels an authorised NFC-e only within 30 minutes, with a reason of 15 to 255 characters", async () => {
      const manager = await fx.signIn(MANAGER);
      const reason = { reason: "  venda lançada em duplicidade  " };
      fx.stub.control.sales.setNow("2026-03-10T12:00:00.000Z");
      const { body } = await record(cashSale({ emitNFCe: true }), MANAGER);
      const path = `/sales/${body.sale.id}/nfce/cancel`;

      assert.equal((await post(manager, path, { reason: "curto demais" })).status, 422);
      assert.equal((await post(await fx.signIn(CASHIER), path, reason)).status, 403);
      fx.stub.control.sales.advanceClock(30 * 60_000);
      const expired = await post(manager, path, reason);
      assert.deepEqual([expired.status, ((await expired.json()) as { message: string }).message], [
        422,
        "Prazo de 30 minutos vencido: cancelamento só pelo SIPET da SEFAZ-SP",
      ]);

      fx.stub.control.sales.advanceClock(-1);
      const cancelled = await post(manager, path, reason);
      assert.equal(((await cancelled.json()) as { status: string }).status, "cancelada");
      assert.equal(stock("prod-1"), 40);
      assert.equal((await post(manager, path, reason)).status, 409);
      const xml = await fx.callAs(manager, `/sales/${body.sale.id}/nfce/xml`, { headers: { Accept: "application/xml" } });
      assert.match(xml.headers.get("content-type") ?? "", /^application\/xml/);
      assert.match(await xml.text(), new RegExp(`<chNFe>${body.nfceKey}</chNFe>`));
    });

    it("writes a product name into the NFC-e's XML as a reader reads it back, whatever the name held when stored", async () => {
      const manager = await fx.signIn(MANAGER);
      // Stored before names were checked: markup, a tab, a line break and controls XML has no form for.
      fx.stub.state.products.find((product) => product.id === "prod-1")!.name = "Café & <Pilão>\t\"moído\"\r\n\u0001\u001f\ud800";
      const { body } = await record(cashSale({ emitNFCe: true }), MANAGER);
      const xml = await (await fx.callAs(manager, `/sales/${body.sale.id}/nfce/xml`, { headers: { Accept: "application/xml" } })).text();
      assert.equal(/<xProd>(.*?)<\/xProd>/s.exec(xml)?.[1], "Café &#38; &#60;Pilão&#62;&#9;&#34;moído&#34;&#13;&#10;");
      assert.doesNotMatch(xml, /[\u0000-\u0008\u000b\u000c\u000e-\u001f\ud800-\udfff]/);
    });
  });

  describe("cancelling a sale", () => {
    it("needs cancel_sale, refuses a sale with an NFC-e and a second cancellation", async () => {
      const [cashier, manager] = [await fx.signIn(CASHIER), await fx.signIn(MANAGER)];
      const cases: Array<[LoginResponse, string, number]> = [
        [cashier, "sale-1002", 403],
        [manager, "sale-1001", 422],
        [manager, "sale-1003", 422],
        [manager, "sale-1002", 200],
        [manager, "sale-1002", 409],
        [manager, "sale-x", 404],
      ];
      for (const [session, id, status] of cases) {
        assert.equal((await post(session, `/sales/${id}/cancel`)).status, status, `${session.user.email} ${id}`);
      }
      assert.equal(stock("prod-4"), 26);
    });
  });

  describe("lists and lookups", () => {
    const get = async (path: string) => {
      const res = await fx.callAs(await fx.signIn(CASHIER), path);
      return { status: res.status, body: (await res.json()) as { data: { id: string }[]; total: number } & { id: string }[] };
    };

    it("filters by status and by the shop's calendar day, newest first, paged", async () => {
      const cases: Array<[query: string, ids: string[], total: number]> = [
        ["", ["sale-1006", "sale-1005", "sale-1004", "sale-1003", "sale-1002", "sale-1001"], 6],
        ["&status=contingencia", ["sale-1003"], 1],
        ["&from=2025-06-03&to=2025-06-03", ["sale-1004", "sale-1003"], 2],
        ["&page=2&perPage=4", ["sale-1002", "sale-1001"], 6],
      ];
      for (const [query, ids, total] of cases) {
        const { body } = await get(`/sales?x=1${query}`);
        assert.deepEqual([body.data.map((s) => s.id), body.total], [ids, total], query);
      }
      assert.equal((await get("/sales?status=aberta")).status, 400);
      assert.equal((await get("/sales?from=03/06/2025")).status, 400);
    });

    it("answers the recent sales, one sale with its detail lines, and 404 for another store's id", async () => {
      assert.deepEqual((await get("/sales/recent?limit=2")).body.map((s) => s.id), ["sale-1006", "sale-1005"]);
      assert.equal((await get("/sales/recent")).body.length, 6);
      const detail = (await get("/sales/sale-1001")).body as unknown as { items: { product: unknown; productItem: unknown }[] };
      assert.deepEqual(detail.items[0], { ...detail.items[0], productItem: null, product: { unit: "UN", warrantyAvailable: false, warrantyMonths: null, customProperties: [] } });
      assert.equal((await get("/sales/sale-999")).status, 404);
      assert.equal((await get("/sales/sale-1002/nfce/xml")).status, 404);
    });

    it("a detail line carries the product's warranty and custom properties and the sold unit's property values", async () => {
      const { state } = fx.stub;
      const product = state.products.find((p) => p.id === "prod-1")!;
      product.details = { warrantyAvailable: true, warrantyMonths: 6, customProperties: [{ attributeId: "attr-1", value: "Sul de Minas" }] };
      state.catalogue.items.push({ id: "unit-1", storeId: product.storeId, productId: "prod-1", status: "sold", cost: null, createdAt: "2025-06-01T12:00:00.000Z", attributeValues: [{ attributeId: "attr-3", value: "SN-42" }] });
      state.sales.find((s) => s.id === "sale-1001")!.items[0]!.itemId = "unit-1";
      const detail = (await get("/sales/sale-1001")).body as unknown as { items: { product: unknown; productItem: unknown }[] };
      assert.deepEqual([detail.items[0]!.product, detail.items[0]!.productItem], [
        { unit: "UN", warrantyAvailable: true, warrantyMonths: 6, customProperties: [{ attributeId: "attr-1", value: "Sul de Minas", name: "Origem do grão" }] },
        { attributeValues: [{ attributeId: "attr-3", value: "SN-42", attribute: { id: "attr-3", name: "Número de série" } }] },
      ]);
    });

    it("searches the counter's active products by name, code or barcode", async () => {
      const ids = async (query: string) => (await get(`/pos/products?${query}`)).body.map((p) => p.id);
      assert.deepEqual(await ids("barcode=7891000200209"), ["prod-2"]);
      assert.deepEqual(await ids("search=acucar"), ["prod-2"]);
      assert.deepEqual(await ids("search=CAF"), ["prod-1"]);
      assert.equal((await ids("")).includes("prod-5"), false);
    });
  });
});
