import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { SERIALIZED_STOCK_BY_ENTRY_MESSAGE } from "../src/inventory/units.js";
import { MANAGER, useStub, type StubFixture } from "./support.js";

// A phone counted by unit: two units on the shelf, and the stock says two.
function seedPhone(fx: StubFixture): void {
  const { state } = fx.stub;
  const base = state.products[0]!;
  state.products.push({ ...base, id: "prod-phone", name: "Celular X", sku: "CEL-X", barcode: "7890000000001", trackingType: "serialized", stock: 2, cost: 900 });
  for (const [id, imei] of [["unit-1", "350000000000001"], ["unit-2", "350000000000002"]] as const) {
    state.catalogue.items.push({ id, storeId: base.storeId, productId: "prod-phone", status: "available", cost: 900, createdAt: "2026-01-01T00:00:00.000Z", attributeValues: [{ attributeId: "attr-3", value: imei }] });
  }
}

describe("a product counted by unit keeps its stock equal to its available units", () => {
  const fx = useStub();
  const phone = () => fx.stub.state.products.find((product) => product.id === "prod-phone")!;
  const available = () => fx.stub.state.catalogue.items.filter((item) => item.productId === "prod-phone" && item.status === "available").length;
  const send = async (session: LoginResponse, method: string, path: string, body?: unknown) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, body: text === "" ? null : JSON.parse(text) };
  };
  const purchase = (quantity: number) => ({
    supplierId: "sup-1",
    issueDate: "2026-01-31",
    dueDate: "2026-01-31",
    installments: 1,
    items: [{ productId: "prod-phone", quantity, unitCost: 850 }],
  });
  const sellUnit = (session: LoginResponse, itemId: string, emitNFCe = false) =>
    send(session, "POST", "/sales", { items: [{ productId: "prod-phone", quantity: 1, unitPrice: 1500, itemId }], payments: [{ method: "pix", amount: 1500 }], discount: 0, emitNFCe });

  it("a purchase brings one unit per unit bought, and a fraction of a unit is refused with nothing written", async () => {
    seedPhone(fx);
    const manager = await fx.signIn(MANAGER);
    const bought = await send(manager, "POST", "/finance/purchases", purchase(3));
    assert.equal(bought.status, 201);
    assert.deepEqual([phone().stock, available()], [5, 5]);
    const newUnit = fx.stub.state.catalogue.items.find((item) => item.productId === "prod-phone" && item.id !== "unit-1" && item.id !== "unit-2")!;
    assert.deepEqual([newUnit.cost, newUnit.attributeValues], [850, []]);

    const movements = fx.stub.state.stockMovements.length;
    const fraction = await send(manager, "POST", "/finance/purchases", purchase(1.5));
    assert.deepEqual([fraction.status, fraction.body.message], [422, "Item 1: Celular X é controlado por unidade e a quantidade não é inteira."]);
    assert.deepEqual([phone().stock, available(), fx.stub.state.stockMovements.length], [5, 5, movements]);
  });

  it("a figure typed on the product page is refused: the units change by entries, sales and counts", async () => {
    seedPhone(fx);
    const manager = await fx.signIn(MANAGER);
    const typed = await send(manager, "PATCH", "/products/prod-phone", { name: "Celular X 128 GB", stock: 9 });
    assert.deepEqual([typed.status, typed.body.message], [422, SERIALIZED_STOCK_BY_ENTRY_MESSAGE]);
    assert.deepEqual([phone().name, phone().stock, available()], ["Celular X", 2, 2]);
    // The figure sent back unchanged is no change at all.
    assert.equal((await send(manager, "PATCH", "/products/prod-phone", { name: "Celular X 128 GB", stock: 2 })).status, 200);
  });

  it("applying a count sets the stock to the available units, where it carried stock without units", async () => {
    seedPhone(fx);
    phone().stock = 4;
    const manager = await fx.signIn(MANAGER);
    const id = (await send(manager, "POST", "/stock-counts", {})).body.id as string;
    for (const code of ["350000000000001", "350000000000002"]) assert.equal((await send(manager, "POST", `/stock-counts/${id}/reads`, { code, quantity: 1 })).status, 201);
    const applied = await send(manager, "POST", `/stock-counts/${id}/apply`, { confirmUnread: true, unitDecisions: [] });
    assert.equal(applied.status, 200);
    assert.deepEqual(applied.body.movements.filter((movement: { productSku: string }) => movement.productSku === "CEL-X").map((movement: { quantity: number }) => movement.quantity), [-2]);
    assert.deepEqual([phone().stock, available()], [2, 2]);
  });

  it("a counter sale names the unit it sells, one per line", async () => {
    seedPhone(fx);
    const manager = await fx.signIn(MANAGER);
    const cases: [string, Record<string, unknown>][] = [
      ["no unit named", { quantity: 1 }],
      ["two on a line", { quantity: 2, itemId: "unit-1" }],
    ];
    for (const [name, line] of cases) {
      const res = await send(manager, "POST", "/sales", { items: [{ productId: "prod-phone", unitPrice: 1500, ...line }], payments: [{ method: "pix", amount: 3000 }], discount: 0, emitNFCe: false });
      assert.deepEqual([res.status, res.body.message], [422, "Item 1: Celular X é vendido por unidade: uma linha por unidade, com a unidade escolhida."], name);
    }
    assert.deepEqual([phone().stock, available()], [2, 2]);
  });

  it("a quote turned into a sale takes its units, those bought for it included, and its cancellation frees them", async () => {
    seedPhone(fx);
    const manager = await fx.signIn(MANAGER);
    const approvedQuote = async () => {
      const quote = await send(manager, "POST", "/quotes", {
        items: [{ productId: "prod-phone", description: "Celular X", quantity: 3, unitPrice: 1500, kind: "part" }],
        customerId: null, assetId: null, discount: 0, sellerUserId: "user-manager", validUntil: "2099-12-31", deliveryTime: "", paymentTerms: "", notes: "", extraFields: [],
      });
      for (const step of ["send", "approve"]) assert.equal((await send(manager, "POST", `/quotes/${quote.body.id}/${step}`)).status, 200);
      return quote.body.id as string;
    };
    const convert = (id: string, stockPurchases: unknown[]) => send(manager, "POST", `/quotes/${id}/convert`, { payments: [{ method: "pix", amount: 4500 }], emitNFCe: false, stockPurchases });

    const id = await approvedQuote();
    const converted = await convert(id, [{ productId: "prod-phone", quantity: 1, unitCost: 850, supplier: null }]);
    assert.equal(converted.status, 200, JSON.stringify(converted.body));
    assert.deepEqual([phone().stock, available()], [0, 0]);
    assert.equal((await send(manager, "POST", `/sales/${converted.body.convertedSaleId}/cancel`)).status, 200);
    assert.deepEqual([phone().stock, available()], [3, 3]);

    // Stock that once entered without its units covers the quote on paper only.
    fx.stub.state.catalogue.items.find((item) => item.id === "unit-1")!.status = "removed";
    const phantom = await convert(await approvedQuote(), []);
    assert.deepEqual([phantom.status, phantom.body.message], [409, "Celular X: o estoque registra mais do que as unidades disponíveis. Faça a conferência antes de converter."]);
    assert.deepEqual([phone().stock, available()], [3, 2]);
  });

  it("a service order consumes whole units that are on the shelf, and its cancellation frees them", async () => {
    seedPhone(fx);
    const manager = await fx.signIn(MANAGER);
    const consume = (quantity: number) => send(manager, "POST", "/service-orders/os-1/consume", { productId: "prod-phone", quantity, unitPrice: 1500 });
    assert.equal((await consume(1)).status, 200);
    assert.deepEqual([phone().stock, available()], [1, 1]);
    const refused: [number, number, string][] = [
      [1.5, 422, "Consumo: Celular X é controlado por unidade e a quantidade não é inteira."],
      [2, 409, "Consumo: Celular X não tem unidades disponíveis para esta quantidade. Faça a conferência do estoque."],
    ];
    for (const [quantity, status, message] of refused) {
      const res = await consume(quantity);
      assert.deepEqual([res.status, res.body.message], [status, message], String(quantity));
    }
    assert.deepEqual([phone().stock, available()], [1, 1]);
    assert.equal((await send(manager, "POST", "/service-orders/os-1/status", { status: "cancelada" })).status, 200);
    assert.deepEqual([phone().stock, available()], [2, 2]);
  });

  describe("a cancelled sale frees the unit it sold, which sells again", () => {
    const cancellations: [string, boolean, (sale: { id: string }) => [string, unknown]][] = [
      ["the sale", false, (sale) => [`/sales/${sale.id}/cancel`, undefined]],
      ["its NFC-e", true, (sale) => [`/sales/${sale.id}/nfce/cancel`, { reason: "venda lançada em duplicidade" }]],
    ];
    for (const [name, emitNFCe, cancelPath] of cancellations) {
      it(name, async () => {
        seedPhone(fx);
        const manager = await fx.signIn(MANAGER);
        const sold = await sellUnit(manager, "unit-1", emitNFCe);
        assert.equal(sold.status, 201);
        assert.deepEqual([phone().stock, available()], [1, 1]);
        const [path, body] = cancelPath(sold.body.sale);
        assert.equal((await send(manager, "POST", path, body)).status, 200);
        assert.deepEqual([phone().stock, available()], [2, 2]);
        assert.equal((await sellUnit(manager, "unit-1")).status, 201);
        assert.deepEqual([phone().stock, available()], [1, 1]);
      });
    }
  });
});
