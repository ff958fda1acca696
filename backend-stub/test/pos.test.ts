import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { CASHIER, useStub } from "./support.js";

describe("counter catalogue", () => {
  const fx = useStub();
  const names = async (query: string) => {
    const res = await fx.callAs(await fx.signIn(CASHIER), "/pos/products" + query);
    assert.equal(res.status, 200);
    return ((await res.json()) as { name: string }[]).map((product) => product.name);
  };

  it("finds by folded name, SKU or barcode, never an inactive product", async () => {
    assert.deepEqual(await names("?search=cafe"), ["Café Torrado 500 g"]);
    assert.deepEqual(await names("?search=pil-aa"), ["Pilha Alcalina AA (par)"]);
    assert.deepEqual(await names("?search=0200"), ["Açúcar Cristal 1 kg"]);
    assert.deepEqual(await names("?barcode=7891000100103"), ["Café Torrado 500 g"]);
    assert.deepEqual(await names("?barcode=7891000400401"), []);
    assert.deepEqual(await names("?barcode=789100010010"), []);
  });

  it("an empty search lists today's best sellers first, then the rest by name", async () => {
    fx.stub.state.sales = [
      { storeId: "store-1", date: new Date().toISOString(), status: "autorizada", items: [{ productId: "prod-4", quantity: 3 }] },
      { storeId: "store-1", date: new Date().toISOString(), status: "autorizada", items: [{ productId: "prod-2", quantity: 1 }] },
      { storeId: "store-1", date: "2020-01-01T12:00:00.000Z", status: "autorizada", items: [{ productId: "prod-3", quantity: 9 }] },
    ] as never;
    const list = await names("");
    assert.deepEqual(list.slice(0, 2), ["Pilha Alcalina AA (par)", "Açúcar Cristal 1 kg"]);
    assert.ok(!list.includes("Café Solúvel 200 g (fora de linha)"));
  });
});
