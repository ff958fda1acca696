import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { ADMIN, CASHIER, useStub } from "./support.js";

const jsonInit = (method: string, body: unknown, headers: Record<string, string> = {}): RequestInit => ({
  method,
  headers: { "Content-Type": "application/json", ...headers },
  body: JSON.stringify(body),
});

const NEW_GOODS = {
  name: "Cabo USB",
  category: "Mercearia",
  description: "",
  cost: 4,
  price: 10,
  unit: "UN",
  active: true,
  warrantyAvailable: false,
  warrantyMonths: null,
  customProperties: [],
  type: "product",
  sku: "CAB-1",
  stock: 7,
  minStock: 2,
  ncm: "85444200",
  cfop: "5102",
  cst: "00",
  origin: 0,
  csosn: "102",
  icmsAliquot: 12,
  pisAliquot: 0.65,
  cofinsAliquot: 3,
  barcode: "",
  trackingType: "aggregate",
};

interface ProductAnswer {
  id: string;
  name: string;
  stock: number;
  minStock: number;
  trackingType: string;
  cost?: number | null;
  [field: string]: unknown;
}

describe("products: create and update", () => {
  const fx = useStub();

  it("a product saved after an outside stock change keeps the outside change", async () => {
    const admin = await fx.signIn(ADMIN);
    const opened = (await (await fx.callAs(admin, "/products/prod-1")).json()) as ProductAnswer;
    // Meanwhile a sale moves the stock; the page still holds the figure it opened with.
    fx.stub.state.products.find((product) => product.id === "prod-1")!.stock = opened.stock - 3;
    const { stock: _stale, minStock: _staleMin, ...rename } = { ...opened, name: "Café Torrado 500 g (novo)" };
    const saved = (await (await fx.callAs(admin, "/products/prod-1", jsonInit("PATCH", rename))).json()) as ProductAnswer;
    assert.equal(saved.name, "Café Torrado 500 g (novo)");
    assert.equal(saved.stock, opened.stock - 3);
    assert.equal(saved.minStock, opened.minStock);
  });

  it("a stock figure typed on the form moves the stock through a movement the product's activity lists", async () => {
    const admin = await fx.signIn(ADMIN);
    const created = (await (await fx.callAs(admin, "/products", jsonInit("POST", NEW_GOODS))).json()) as ProductAnswer;
    await fx.callAs(admin, `/products/${created.id}`, jsonInit("PATCH", { stock: 4 }));
    const listed = (await (await fx.callAs(admin, `/inventory/movements?productId=${created.id}`)).json()) as { data: { type: string; quantity: number; reason: string }[] };
    assert.deepEqual(
      listed.data.map((movement) => [movement.type, movement.quantity, movement.reason]).sort(),
      [["ajuste", -3, "Ajuste no cadastro do produto"], ["entrada", 7, "Estoque inicial"]],
    );
    const serialized = (await (await fx.callAs(admin, "/products", jsonInit("POST", { ...NEW_GOODS, sku: "CEL-1", trackingType: "serialized", stock: 2 }))).json()) as ProductAnswer;
    assert.equal(((await (await fx.callAs(admin, `/products/${serialized.id}/items`)).json()) as { total: number }).total, 2);
  });

  it("answers a created product with every field of the record, and replays a retried creation once", async () => {
    const admin = await fx.signIn(ADMIN);
    const key = { "Idempotency-Key": "create-cabo-1" };
    const first = await fx.callAs(admin, "/products", jsonInit("POST", NEW_GOODS, key));
    assert.equal(first.status, 201);
    const created = (await first.json()) as ProductAnswer;
    for (const field of ["id", "sku", "barcode", "description", "type", "trackingType", "price", "cost", "stock", "minStock", "active", "category", "unit", "ncm", "cfop", "cst", "origin", "csosn", "icmsAliquot", "pisAliquot", "cofinsAliquot", "serviceCode", "issRate", "cTribMun", "nbs", "warrantyAvailable", "warrantyMonths", "images", "customProperties"]) {
      assert.ok(field in created, field);
    }
    const again = await fx.callAs(admin, "/products", jsonInit("POST", NEW_GOODS, key));
    assert.equal(((await again.json()) as ProductAnswer).id, created.id);
    assert.equal(fx.stub.state.products.filter((product) => product.sku === "CAB-1").length, 1);
  });

  it("refuses what the server refuses, and a refused update changes nothing", async () => {
    const admin = await fx.signIn(ADMIN);
    const cashier = await fx.signIn(CASHIER);
    const cases: Array<[string, typeof admin, string, string, unknown, number, string]> = [
      ["creation without a name", admin, "POST", "/products", { ...NEW_GOODS, name: " " }, 422, "Informe o nome do produto."],
      ["goods without a SKU", admin, "POST", "/products", { ...NEW_GOODS, sku: "" }, 422, "Informe o SKU do produto."],
      ["a required property left empty", admin, "POST", "/products", { ...NEW_GOODS, category: "Bebidas" }, 422, "Campos obrigatórios: Gelado"],
      ["an NCM of 7 characters", admin, "PATCH", "/products/prod-1", { ncm: "0901210", name: "X" }, 422, "NCM inválido."],
      ["a service code of 5 digits", admin, "PATCH", "/products/prod-6", { serviceCode: "14010" }, 422, "Código de tributação nacional: 6 dígitos."],
      ["warranty on with 0 months", admin, "PATCH", "/products/prod-1", { warrantyAvailable: true, warrantyMonths: 0 }, 422, "Informe a duração da garantia em meses."],
      ["a unit outside the list", admin, "PATCH", "/products/prod-1", { unit: "CX" }, 422, "Unidade inválida."],
      ["a negative stock", admin, "PATCH", "/products/prod-1", { stock: -1 }, 422, "Campo stock inválido."],
      ["a cost written without view_cost", cashier, "PATCH", "/products/prod-1", { cost: 1 }, 403, "Seu usuário não tem permissão para ver ou alterar o custo."],
      ["a stock figure from a cashier without manual_adjustment", cashier, "PATCH", "/products/prod-1", { name: "Café", stock: 9999 }, 403, "Seu usuário não tem permissão para ajustar o estoque."],
      ["stopping the count with stock left", admin, "PATCH", "/products/prod-3", { trackingType: "none" }, 409, "Zere o estoque antes de deixar de controlá-lo."],
      ["units through a plain update", admin, "PATCH", "/products/prod-1", { trackingType: "serialized" }, 422, "O rastreamento por unidade muda pelas ações de conversão."],
      ["an unknown product", admin, "PATCH", "/products/prod-nope", { name: "X" }, 404, "Produto não encontrado."],
      ["a new product with the coffee's barcode", admin, "POST", "/products", { ...NEW_GOODS, barcode: "7891000100103" }, 409, "Código de barras já cadastrado no produto Café Torrado 500 g (SKU CAF-500)."],
      ["another product taking the coffee's barcode", admin, "PATCH", "/products/prod-2", { barcode: "7891000100103" }, 409, "Código de barras já cadastrado no produto Café Torrado 500 g (SKU CAF-500)."],
    ];
    for (const [name, session, method, path, body, status, message] of cases) {
      const before = JSON.stringify(fx.stub.state.products);
      const res = await fx.callAs(session, path, jsonInit(method, body));
      assert.equal(res.status, status, name);
      assert.equal(((await res.json()) as { message: string }).message, message, name);
      assert.equal(JSON.stringify(fx.stub.state.products), before, name);
    }
  });

  it("a product keeps its own barcode on save, and the scanner finds the one product that holds a code", async () => {
    const admin = await fx.signIn(ADMIN);
    const saved = await fx.callAs(admin, "/products/prod-1", jsonInit("PATCH", { name: "Café Torrado 500 g", barcode: "7891000100103" }));
    assert.equal(saved.status, 200);
    const created = await fx.callAs(admin, "/products", jsonInit("POST", { ...NEW_GOODS, barcode: "7891000999990" }));
    assert.equal(created.status, 201);
    const scanned = (await (await fx.callAs(admin, "/pos/products?barcode=7891000999990")).json()) as ProductAnswer[];
    assert.deepEqual(scanned.map((product) => product.name), ["Cabo USB"]);
  });

  it("keeps a number property as typed once it reads as a number, and refuses one that does not", async () => {
    const admin = await fx.signIn(ADMIN);
    const attribute = (await (await fx.callAs(admin, "/product-attributes", jsonInit("POST", { name: "Peso", type: "number", scope: "global", required: false, capturePoint: "PRODUCT_DEFINITION" }))).json()) as { id: string };
    const save = (value: string) => fx.callAs(admin, "/products/prod-1", jsonInit("PATCH", { customProperties: [{ attributeId: attribute.id, value }] }));
    for (const typed of ["3,250", "0,5", "1.234,56", "12", ""]) {
      const saved = await save(typed);
      assert.equal(saved.status, 200, typed);
      assert.deepEqual(((await saved.json()) as { customProperties: { value: string }[] }).customProperties.map((entry) => entry.value), [typed]);
    }
    const refusals: [typed: string, message: string][] = [
      ["-1", "Peso: quantidade inválida (-1)."],
      ["três", "Peso: quantidade inválida (três)."],
      ["1e3", "Peso: quantidade inválida (1e3)."],
      ["0,0005", "Peso: no máximo três casas decimais."],
      ["1.000.000", "Peso: no máximo 999.999,999."],
    ];
    for (const [typed, message] of refusals) {
      const refused = await save(typed);
      assert.deepEqual([refused.status, ((await refused.json()) as { message: string }).message], [422, message], typed);
    }
  });

  it("a cashier without view_cost creates and updates without a cost", async () => {
    const cashier = await fx.signIn(CASHIER);
    const { cost: _cost, ...withoutCost } = NEW_GOODS;
    const created = await fx.callAs(cashier, "/products", jsonInit("POST", withoutCost));
    assert.equal(created.status, 201);
    const saved = await fx.callAs(cashier, "/products/prod-1", jsonInit("PATCH", { name: "Café" }));
    assert.equal(saved.status, 200);
    assert.equal(fx.stub.state.products.find((product) => product.id === "prod-1")!.cost, 11.4);
  });
});

describe("products: a stock figure is an adjustment", () => {
  const fx = useStub();

  it("a cashier adjusts by the form only with manual_adjustment, and sending the figure unchanged books nothing", async () => {
    const cashier = await fx.signIn(CASHIER);
    const stock = fx.stub.state.products.find((product) => product.id === "prod-1")!.stock;
    assert.equal((await fx.callAs(cashier, "/products/prod-1", jsonInit("PATCH", { name: "Café", stock }))).status, 200);
    assert.equal(fx.stub.state.stockMovements.length, 0);
    fx.stub.state.stores[0]!.permissions.find((setting) => setting.permissionKey === "manual_adjustment")!.enabled = true;
    const adjusted = (await (await fx.callAs(cashier, "/products/prod-1", jsonInit("PATCH", { stock: stock + 2 }))).json()) as ProductAnswer;
    assert.equal(adjusted.stock, stock + 2);
    assert.deepEqual(fx.stub.state.stockMovements.map((movement) => [movement.type, movement.quantity]), [["ajuste", 2]]);
  });
});

describe("products: tracking", () => {
  const fx = useStub();
  const product = (id: string) => fx.stub.state.products.find((candidate) => candidate.id === id)!;

  it("converts to units one per unit of stock and back, keeping sold units", async () => {
    const admin = await fx.signIn(ADMIN);
    product("prod-4").stock = 3;
    assert.equal((await fx.callAs(admin, "/products/prod-4/convert-to-serialized", { method: "POST" })).status, 204);
    const units = (await (await fx.callAs(admin, "/products/prod-4/items")).json()) as { data: { id: string }[]; total: number };
    assert.equal(units.total, 3);
    fx.stub.state.catalogue.items.find((item) => item.id === units.data[0]!.id)!.status = "sold";
    const sold = await fx.callAs(admin, `/products/prod-4/items/${units.data[0]!.id}`, jsonInit("PATCH", { attributeValues: [] }));
    assert.equal(sold.status, 409);

    assert.equal((await fx.callAs(admin, "/products/prod-4/convert-to-aggregate", jsonInit("POST", {}))).status, 422);
    assert.equal((await fx.callAs(admin, "/products/prod-4/convert-to-aggregate", jsonInit("POST", { confirmed: true }))).status, 204);
    assert.equal(product("prod-4").trackingType, "aggregate");
    assert.deepEqual(fx.stub.state.catalogue.items.filter((item) => item.productId === "prod-4").map((item) => item.status), ["sold"]);
  });

  it("refuses a conversion to units at a fractional or negative stock, or from an uncounted product", async () => {
    const cases: Array<[string, Partial<ReturnType<typeof product>>, number]> = [
      ["stock 0.5", { stock: 0.5 }, 409],
      ["stock -2", { stock: -2 }, 409],
      ["not counted", { trackingType: "none", stock: 0 }, 409],
      ["already by unit", { trackingType: "serialized" }, 409],
    ];
    for (const [name, over, status] of cases) {
      fx.stub.control.reset();
      const admin = await fx.signIn(ADMIN);
      Object.assign(product("prod-3"), over);
      const res = await fx.callAs(admin, "/products/prod-3/convert-to-serialized", { method: "POST" });
      assert.equal(res.status, status, name);
      assert.equal(fx.stub.state.catalogue.items.filter((item) => item.productId === "prod-3").length, 0, name);
    }
  });

  it("counting switched off needs stock 0, and switched on starts at zero", async () => {
    const admin = await fx.signIn(ADMIN);
    product("prod-4").stock = 0;
    const off = (await (await fx.callAs(admin, "/products/prod-4", jsonInit("PATCH", { trackingType: "none" }))).json()) as ProductAnswer;
    assert.equal(off.trackingType, "none");
    const on = (await (await fx.callAs(admin, "/products/prod-4", jsonInit("PATCH", { trackingType: "aggregate" }))).json()) as ProductAnswer;
    assert.deepEqual([on.trackingType, on.stock], ["aggregate", 0]);
  });
});
