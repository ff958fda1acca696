import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { ADMIN, CASHIER, MANAGER, useStub } from "./support.js";

type Json = Record<string, unknown>;
interface MovementPage {
  data: Json[];
  total: number;
}

const entry = (items: Json[], extra: Json = {}) => ({ date: "2026-12-15T03:00:00.000Z", type: "entrada", items, ...extra });

describe("inventory movements", () => {
  const fx = useStub();
  const product = (id: string) => fx.stub.state.products.find((candidate) => candidate.id === id)!;
  const post = async (session: LoginResponse, path: string, body: unknown, headers: Record<string, string> = {}) =>
    fx.callAs(session, path, { method: "POST", headers: { "Content-Type": "application/json", ...headers }, body: JSON.stringify(body) });
  const list = async (session: LoginResponse, query = "") => {
    const res = await fx.callAs(session, "/inventory/movements" + query);
    assert.equal(res.status, 200);
    return (await res.json()) as MovementPage;
  };

  it("a sale and its cancellation are an exit and an entry, and the stock follows them", async () => {
    const manager = await fx.signIn(MANAGER);
    const sale = (await (await post(manager, "/sales", { items: [{ productId: "prod-1", quantity: 2, unitPrice: 18.9 }], payments: [{ method: "dinheiro", amount: 37.8 }], discount: 0, emitNFCe: false })).json()) as { sale: { id: string } };
    assert.equal(product("prod-1").stock, 38);
    assert.equal((await post(manager, `/sales/${sale.sale.id}/cancel`, {})).status, 200);
    assert.equal(product("prod-1").stock, 40);
    const { data } = await list(manager, "?productId=prod-1");
    assert.deepEqual(
      data.map((row) => [row.type, row.quantity, row.reason, row.operator]),
      [["entrada", 2, "Cancelamento de venda", "Gabriel Lima"], ["saida", 2, "Venda", "Gabriel Lima"]],
    );
  });

  it("a manual entry is listed with every field, filtered by type, product and search, and paged", async () => {
    const admin = await fx.signIn(ADMIN);
    const res = await post(admin, "/inventory/movements", entry([{ productId: "prod-2", quantity: 5, cost: 3.1 }, { productId: "prod-4", quantity: 1, cost: 0 }], { reason: "Compra direta" }));
    assert.equal(res.status, 201);
    assert.equal(product("prod-2").stock, 8);
    const { data, total } = await list(admin, "?type=entrada&search=a%C3%A7%C3%BAcar");
    assert.equal(total, 1);
    assert.deepEqual(data[0], {
      id: data[0]!.id,
      date: "2026-12-15T03:00:00.000Z",
      type: "entrada",
      productId: "prod-2",
      productName: "Açúcar Cristal 1 kg",
      productSku: "ACU-1000",
      quantity: 5,
      cost: 3.1,
      nfNumber: null,
      reason: "Compra direta",
      supplier: null,
      operator: "Ana Souza",
    });
    assert.equal((await list(admin, "?search=pil-aa")).total, 1);
    assert.equal((await list(admin, "?type=saida")).total, 0);
    const paged = await list(admin, "?page=2&perPage=1");
    assert.deepEqual([paged.total, paged.data.length], [2, 1]);
    assert.equal((await fx.callAs(admin, "/inventory/movements?type=venda")).status, 400);
  });

  it("a serialized entry creates one unit per piece with its entry properties", async () => {
    const admin = await fx.signIn(ADMIN);
    product("prod-4").trackingType = "serialized";
    const units = [{ attributeValues: [{ attributeId: "attr-3", value: "SN-1" }] }, { attributeValues: [{ attributeId: "attr-3", value: "SN-2" }] }];
    assert.equal((await post(admin, "/inventory/movements", entry([{ productId: "prod-4", quantity: 2, cost: 7, unitItems: units }]))).status, 201);
    assert.deepEqual(
      fx.stub.state.catalogue.items.filter((unit) => unit.productId === "prod-4").map((unit) => [unit.status, unit.cost, unit.attributeValues[0]!.value]),
      [["available", 7, "SN-1"], ["available", 7, "SN-2"]],
    );
    assert.equal(product("prod-4").stock, 27);
  });

  describe("refusals change nothing", () => {
    const cases: [string, (state: typeof fx.stub.state) => void, unknown, number, string][] = [
      ["a product that keeps no stock", (state) => void (state.products.find((p) => p.id === "prod-2")!.trackingType = "none"), entry([{ productId: "prod-2", quantity: 1, cost: 0 }]), 422, '"Açúcar Cristal 1 kg" não controla estoque.'],
      ["a fractional quantity", () => {}, entry([{ productId: "prod-2", quantity: 1.5, cost: 0 }]), 422, "Quantidade deve ser inteiro maior ou igual a 1."],
      ["a negative cost", () => {}, entry([{ productId: "prod-2", quantity: 1, cost: -1 }]), 422, "Custo não pode ser negativo."],
      ["the same product twice", () => {}, entry([{ productId: "prod-2", quantity: 1, cost: 0 }, { productId: "prod-2", quantity: 1, cost: 0 }]), 422, "Produto duplicado na lista."],
      ["an exit sent as a manual entry", () => {}, { ...entry([{ productId: "prod-2", quantity: 1, cost: 0 }]), type: "saida" }, 422, "A entrada manual é do tipo entrada."],
      ["no items", () => {}, entry([]), 422, "Informe ao menos um item."],
      [
        "a unit without its required property",
        (state) => void (state.products.find((p) => p.id === "prod-2")!.trackingType = "serialized"),
        entry([{ productId: "prod-2", quantity: 2, cost: 0, unitItems: [{ attributeValues: [{ attributeId: "attr-3", value: "A" }] }, { attributeValues: [] }] }]),
        422,
        "Açúcar Cristal 1 kg — unidade 2: Campos obrigatórios: Número de série",
      ],
    ];
    for (const [name, arrange, body, status, message] of cases) {
      it(name, async () => {
        arrange(fx.stub.state);
        const res = await post(await fx.signIn(ADMIN), "/inventory/movements", body);
        assert.equal(res.status, status);
        assert.equal(((await res.json()) as { message: string }).message, message);
        assert.equal(product("prod-2").stock, 3);
        assert.equal(fx.stub.state.stockMovements.length, 0);
      });
    }

    it("a cashier without manual_adjustment is refused, and allowed once the store turns it on", async () => {
      const cashier = await fx.signIn(CASHIER);
      const body = entry([{ productId: "prod-2", quantity: 1, cost: 0 }]);
      assert.equal((await post(cashier, "/inventory/movements", body)).status, 403);
      fx.stub.state.stores[0]!.permissions.find((setting) => setting.permissionKey === "manual_adjustment")!.enabled = true;
      assert.equal((await post(cashier, "/inventory/movements", body)).status, 201);
      assert.equal(product("prod-2").stock, 4);
    });
  });

  it("a retried entry with the same idempotency key enters the stock once", async () => {
    const admin = await fx.signIn(ADMIN);
    const body = entry([{ productId: "prod-2", quantity: 4, cost: 3 }]);
    const first = await post(admin, "/inventory/movements", body, { "Idempotency-Key": "entry-1" });
    const again = await post(admin, "/inventory/movements", body, { "Idempotency-Key": "entry-1" });
    assert.deepEqual([first.status, again.status, again.headers.get("Idempotent-Replayed")], [201, 201, "true"]);
    assert.deepEqual(await again.json(), await first.json());
    assert.equal(product("prod-2").stock, 7);
    assert.equal((await list(admin)).total, 1);
  });
});
