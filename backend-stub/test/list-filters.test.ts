import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { ADMIN, useStub } from "./support.js";

// Every list route's filters: [path with a value outside the filter's domain, the same path with
// a value inside it]. The first is refused with 400 naming the parameter, the second answers 200.
const FILTERS: [refused: string, accepted: string][] = [
  ["/products?active=maybe", "/products?active=false"],
  ["/products?lowStock=1", "/products?lowStock=true"],
  ["/products?type=xyz", "/products?type=service"],
  ["/products/prod-1/items?status=lost", "/products/prod-1/items?status=sold"],
  ["/product-attributes?scope=store", "/product-attributes?scope=global"],
  ["/product-attributes/applicable?capturePoint=SALE", "/product-attributes/applicable?capturePoint=INVENTORY_ENTRY"],
  ["/customers?type=PX", "/customers?type=PJ"],
  ["/customers?archived=yes", "/customers?archived=false"],
  ["/sync/issues?resolved=1", "/sync/issues?resolved=true"],
  ["/inventory/movements?type=xyz", "/inventory/movements?type=ajuste"],
  ["/sales?status=paga", "/sales?status=cancelada"],
  ["/sales?from=2025-02-30", "/sales?from=2024-02-29"],
  ["/sales?to=2025-13-01", "/sales?to=2025-12-31"],
  ["/quotes?status=lost", "/quotes?status=approved"],
  ["/service-orders?status=fechada", "/service-orders?status=pronta"],
  ["/service-orders/report?from=2025-02-30&to=2025-03-31", "/service-orders/report?from=2025-02-28&to=2025-03-31"],
  ["/service-orders/report?from=2025-02-01&to=2025-04-31", "/service-orders/report?from=2025-02-01&to=2025-04-30"],
  ["/cash-register/sessions?status=aberto", "/cash-register/sessions?status=closed"],
];

const post = (body: unknown): RequestInit => ({ method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });

const IMPOSSIBLE_DAYS = ["2025-02-30T03:00:00.000Z", "2025-02-29", "2025-04-31T03:00:00.000Z", "2025-03-10T25:00:00.000Z", "10/03/2025"];

describe("list filters and dates", () => {
  const fx = useStub();

  for (const [refused, accepted] of FILTERS) {
    it(`${refused} is refused with 400 naming the parameter; ${accepted} is answered`, async () => {
      const admin = await fx.signIn(ADMIN);
      const parameter = new URL(refused, "http://x").searchParams;
      const answer = await fx.callAs(admin, refused);
      const { message } = (await answer.json()) as { message: string };
      assert.equal(answer.status, 400);
      assert.ok([...parameter.keys()].some((name) => message.startsWith(`Parâmetro ${name} inválido`)), message);
      assert.equal((await fx.callAs(admin, accepted)).status, 200);
    });
  }

  const entry = (date: string) => post({ date, type: "entrada", items: [{ productId: "prod-2", quantity: 1, cost: 3 }] });

  for (const date of IMPOSSIBLE_DAYS) {
    it(`the impossible day ${date} in a body is refused, and nothing is written`, async () => {
      const admin = await fx.signIn(ADMIN);
      const before = fx.stub.state.stockMovements.length;
      assert.equal((await fx.callAs(admin, "/inventory/movements", entry(date))).status, 422);
      assert.equal(fx.stub.state.stockMovements.length, before);
    });
  }

  it("a real day in a body is taken; an impossible competence of an invoice is refused", async () => {
    const admin = await fx.signIn(ADMIN);
    assert.equal((await fx.callAs(admin, "/inventory/movements", entry("2024-02-29T03:00:00.000Z"))).status, 201);

    const sale = { items: [{ productId: "prod-6", quantity: 1, unitPrice: 8 }], payments: [{ method: "pix", amount: 8 }], discount: 0, emitNFCe: false };
    const saleId = ((await (await fx.callAs(admin, "/sales", post(sale))).json()) as { sale: { id: string } }).sale.id;
    const invoice = (competence: string) => fx.callAs(admin, `/sales/${saleId}/nfse`, post({ description: "Entrega", issWithheld: false, competence }));
    const refused = await invoice("2025-02-30");
    assert.deepEqual([refused.status, ((await refused.json()) as { message: string }).message], [422, "Informe a competência no formato AAAA-MM-DD."]);
    assert.equal((await invoice("2024-02-29")).status, 201);
  });
});
