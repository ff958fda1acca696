import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { shopDayPlus } from "../src/shop-day.js";
import type { LoginResponse } from "../src/index.js";
import { ADMIN, CASHIER, MANAGER, useStub, type StubFixture } from "./support.js";

type Json = Record<string, any>;

const jsonInit = (method: string, body?: unknown): RequestInit => ({
  method,
  headers: { "Content-Type": "application/json" },
  body: body === undefined ? undefined : JSON.stringify(body),
});

// Two coffees (stock 40) and a delivery service: 2 × 18.90 + 8 = 45.80.
const quoteInput = (overrides: Json = {}): Json => ({
  items: [
    { productId: "prod-1", description: "Café Torrado 500 g", quantity: 2, unitPrice: 18.9, kind: "part" },
    { productId: "prod-6", description: "Entrega em domicílio", details: "Rua A, 10", quantity: 1, unitPrice: 8, kind: "service" },
  ],
  customerId: "cust-1",
  assetId: null,
  discount: 0,
  sellerUserId: "user-admin",
  validUntil: "2099-12-31",
  deliveryTime: " 5 dias úteis ",
  paymentTerms: "",
  notes: "",
  extraFields: [],
  ...overrides,
});

function client(fx: StubFixture) {
  const send = async (session: LoginResponse, method: string, path: string, body?: unknown) => {
    const res = await fx.callAs(session, path, jsonInit(method, body));
    return { status: res.status, body: (await res.json()) as Json };
  };
  const create = async (session: LoginResponse, overrides: Json = {}) => {
    const res = await send(session, "POST", "/quotes", quoteInput(overrides));
    assert.equal(res.status, 201, JSON.stringify(res.body));
    return res.body;
  };
  // A quote walked along the status machine to the status asked.
  const inStatus = async (session: LoginResponse, status: string, overrides: Json = {}) => {
    const quote = await create(session, overrides);
    const steps: Record<string, string[]> = { draft: [], sent: ["send"], approved: ["send", "approve"], rejected: ["send", "reject"] };
    let current = quote;
    for (const step of steps[status]!) current = (await send(session, "POST", `/quotes/${quote.id}/${step}`)).body;
    assert.equal(current.status, status);
    return current;
  };
  return { send, create, inStatus };
}

describe("quotes", () => {
  const fx = useStub();
  const api = client(fx);

  it("numbers new quotes per store, answers every field with totals computed and texts trimmed", async () => {
    const admin = await fx.signIn(ADMIN);
    const first = await api.create(admin);
    const second = await api.create(admin, { discount: 5.8 });
    assert.deepEqual([first.number, second.number], [1, 2]);
    assert.equal(first.status, "draft");
    assert.deepEqual([second.subtotal, second.discount, second.total], [45.8, 5.8, 40]);
    assert.equal(first.deliveryTime, "5 dias úteis");
    assert.equal(first.customer.id, "cust-1");
    assert.equal(first.operator, "Ana Souza");
    assert.deepEqual(first.items.map((item: Json) => [item.productName, item.kind, item.details, item.position]), [
      ["Café Torrado 500 g", "part", null, 1],
      ["Entrega em domicílio", "service", "Rua A, 10", 2],
    ]);
    assert.equal(typeof first.publicToken, "string");
    assert.equal(first.convertedSaleId, null);
    const page = (await api.send(admin, "GET", "/quotes?status=draft&perPage=1")).body;
    assert.deepEqual([page.total, page.data[0].number], [2, 2]);
  });

  it("a written quote shows among the customer's quotes and keeps the asset it names", async () => {
    const admin = await fx.signIn(ADMIN);
    const quote = await api.create(admin, { customerId: "cust-3", assetId: "asset-1", discount: 5.8 });
    const page = (await api.send(admin, "GET", "/customers/cust-3/quotes")).body;
    assert.deepEqual(
      page.data.map((entry: Json) => [entry.id, entry.number, entry.total, entry.status, entry.asset?.identifier]),
      [[quote.id, quote.number, 40, "draft", "ABC1D23"]],
    );
    const removal = await api.send(admin, "DELETE", "/customers/cust-3/assets/asset-1");
    assert.deepEqual(removal.body, { deleted: false });
  });

  it("fills every extra field of the store and drops details from part lines", async () => {
    const admin = await fx.signIn(ADMIN);
    fx.stub.state.stores[0]!.company!.quoteExtraFields = [{ key: "placa", label: "Placa" }, { key: "km", label: "KM" }];
    const quote = await api.create(admin, {
      items: [{ productId: "prod-1", description: "Café", details: "não vale em peça", quantity: 1, unitPrice: 1, kind: "part" }],
      extraFields: [{ key: "placa", label: "Placa", value: "ABC1D23" }, { key: "alheio", label: "X", value: "y" }],
    });
    assert.deepEqual(quote.extraFields, [{ key: "placa", label: "Placa", value: "ABC1D23" }, { key: "km", label: "KM", value: "" }]);
    assert.equal(quote.items[0].details, null);
  });

  it("refuses malformed input with 422 and its reason", async () => {
    const admin = await fx.signIn(ADMIN);
    const cases: Array<[Json, string]> = [
      [{ items: [] }, "O orçamento precisa de pelo menos um item."],
      [{ items: [{ productId: "nope", description: "X", quantity: 1, unitPrice: 1, kind: "part" }] }, "Item 1: produto não encontrado."],
      [{ items: [{ description: "X", quantity: 0, unitPrice: 1, kind: "service" }] }, "Item 1: quantidade inválida."],
      [{ items: [{ description: "X", quantity: 1, unitPrice: 1, kind: "service", details: "d".repeat(256) }] }, "Item 1: a descrição do serviço pode ter até 255 caracteres."],
      [{ discount: 45.81 }, "O desconto não pode passar do subtotal."],
      [{ validUntil: "2026-02-30" }, "Validade inválida: use uma data no formato AAAA-MM-DD."],
      [{ validUntil: shopDayPlus(-1) }, "A validade não pode ser anterior a hoje."],
      [{ items: [{ productId: "prod-5", description: "Café Solúvel", quantity: 1, unitPrice: 21.5, kind: "part" }] }, "Item 1: o produto Café Solúvel 200 g (fora de linha) está inativo."],
      [{ customerId: "cust-x" }, "Cliente não encontrado."],
      [{ assetId: "asset-1", customerId: "cust-1" }, "Item do cliente não encontrado."],
    ];
    for (const [overrides, message] of cases) {
      const res = await api.send(admin, "POST", "/quotes", quoteInput(overrides));
      assert.deepEqual([res.status, res.body.message], [422, message], message);
    }
    assert.equal((await api.send(admin, "POST", "/quotes", quoteInput({ validUntil: shopDayPlus(0) }))).status, 201, "valid until today");
  });

  it("a quote whose prices are all still to be agreed is refused as a sale with its reason, and sells nothing", async () => {
    const admin = await fx.signIn(ADMIN);
    const quote = await api.inStatus(admin, "approved", { items: [{ productId: "prod-6", description: "Entrega", quantity: 1, unitPrice: 0, kind: "service" }] });
    const salesBefore = fx.stub.state.sales.length;
    const res = await api.send(admin, "POST", `/quotes/${quote.id}/convert`, { payments: [{ method: "pix", amount: 0 }], emitNFCe: false, stockPurchases: [] });
    assert.deepEqual([res.status, res.body.message], [422, "Orçamento sem valor não vira venda: informe os preços a combinar antes de converter."]);
    assert.equal(fx.stub.state.sales.length, salesBefore);
  });

  it("holds a cashier to the seller's discount limit and to the own seller without change_seller", async () => {
    fx.stub.state.users.find((user) => user.id === "user-cashier")!.maxDiscountPercent = 10;
    const cashier = await fx.signIn(CASHIER);
    const manager = await fx.signIn(MANAGER);
    const cases: Array<[LoginResponse, Json, number, string | null]> = [
      [cashier, { sellerUserId: "user-cashier", discount: 4.58 }, 201, null],
      [cashier, { sellerUserId: "user-cashier", discount: 4.59 }, 403, "Desconto acima do limite de 10% de Carla Dias."],
      [cashier, { sellerUserId: "user-manager", discount: 0 }, 403, "Você não tem permissão para esta ação."],
      [manager, { sellerUserId: "user-cashier", discount: 20 }, 201, null],
    ];
    for (const [session, overrides, status, message] of cases) {
      const res = await api.send(session, "POST", "/quotes", quoteInput(overrides));
      assert.equal(res.status, status, JSON.stringify(overrides));
      if (message) assert.equal(res.body.message, message);
    }
    const draft = await api.create(cashier, { sellerUserId: "user-cashier" });
    const update = await api.send(cashier, "PATCH", `/quotes/${draft.id}`, quoteInput({ sellerUserId: "user-cashier", discount: 10 }));
    assert.deepEqual([update.status, update.body.message], [403, "Desconto acima do limite de 10% de Carla Dias."]);
  });

  it("performs the status machine and refuses every other transition with 409", async () => {
    const admin = await fx.signIn(ADMIN);
    const allowed: Array<[from: string, action: string, to: string]> = [
      ["draft", "send", "sent"],
      ["sent", "approve", "approved"],
      ["sent", "reject", "rejected"],
      ["sent", "reopen", "draft"],
      ["approved", "reopen", "draft"],
      ["rejected", "reopen", "draft"],
    ];
    for (const [from, action, to] of allowed) {
      const quote = await api.inStatus(admin, from);
      const res = await api.send(admin, "POST", `/quotes/${quote.id}/${action}`);
      assert.deepEqual([res.status, res.body.status], [200, to], `${from} ${action}`);
    }
    const refused: Array<[from: string, action: string, message: string]> = [
      ["draft", "approve", "Só orçamento enviado pode ser aprovado."],
      ["draft", "reject", "Só orçamento enviado pode ser recusado."],
      ["draft", "reopen", "Este orçamento já é um rascunho."],
      ["sent", "send", "Só rascunho pode ser enviado."],
      ["approved", "approve", "Só orçamento enviado pode ser aprovado."],
      ["rejected", "approve", "Só orçamento enviado pode ser aprovado."],
    ];
    for (const [from, action, message] of refused) {
      const quote = await api.inStatus(admin, from);
      const res = await api.send(admin, "POST", `/quotes/${quote.id}/${action}`);
      assert.deepEqual([res.status, res.body.message], [409, message], `${from} ${action}`);
    }
    const sent = await api.inStatus(admin, "sent");
    const edit = await api.send(admin, "PATCH", `/quotes/${sent.id}`, quoteInput());
    assert.deepEqual([edit.status, edit.body.message], [409, "Só rascunho pode ser editado."]);
    const missing = await api.send(admin, "POST", "/quotes/nope/send");
    assert.deepEqual([missing.status, missing.body.message], [404, "Orçamento não encontrado."]);
  });

  it("expires a sent quote past its validity, and reopening renews the validity", async () => {
    const admin = await fx.signIn(ADMIN);
    const quote = await api.inStatus(admin, "sent");
    fx.stub.state.quotes.quotes.find((candidate) => candidate.id === quote.id)!.validUntil = "2020-01-01";
    const read = (await api.send(admin, "GET", `/quotes/${quote.id}`)).body;
    assert.equal(read.status, "expired");
    const approve = await api.send(admin, "POST", `/quotes/${quote.id}/approve`);
    assert.equal(approve.status, 409);
    const reopened = (await api.send(admin, "POST", `/quotes/${quote.id}/reopen`)).body;
    assert.equal(reopened.status, "draft");
    assert.ok(reopened.validUntil > "2020-01-01");
  });

  it("duplicates into a new draft with its own number and leaves the original as it was", async () => {
    const admin = await fx.signIn(ADMIN);
    const approved = await api.inStatus(admin, "approved");
    const copy = await api.send(admin, "POST", `/quotes/${approved.id}/duplicate`);
    assert.equal(copy.status, 201);
    assert.equal(copy.body.status, "draft");
    assert.notEqual(copy.body.number, approved.number);
    assert.notEqual(copy.body.publicToken, approved.publicToken);
    assert.deepEqual(copy.body.items.map((item: Json) => item.productName), approved.items.map((item: Json) => item.productName));
    assert.equal((await api.send(admin, "GET", `/quotes/${approved.id}`)).body.status, "approved");
  });

  it("the public page answers by token without a session, with only the customer's name, phone and address", async () => {
    const admin = await fx.signIn(ADMIN);
    const quote = await api.inStatus(admin, "sent");
    const res = await fx.call(`/quotes/public/${encodeURIComponent(quote.publicToken)}`);
    assert.equal(res.status, 200);
    const body = (await res.json()) as Json;
    assert.equal(body.quote.number, quote.number);
    assert.deepEqual(Object.keys(body.customer).sort(), ["address", "name", "phone"]);
    assert.deepEqual(body.quote.customer, body.customer);
    assert.equal(body.quote.asset, null);
    assert.deepEqual(Object.keys(body.company).sort(), ["address", "cnpj", "email", "logoUrl", "name", "phone", "primaryColor", "tradeName", "whatsapp"]);
    assert.equal((await fx.call("/quotes/public/nope")).status, 404);
  });
});

describe("converting quotes", () => {
  const fx = useStub();
  const api = client(fx);
  const pay = (amount: number, extra: Json = {}) => ({ payments: [{ method: "pix", amount }], emitNFCe: false, stockPurchases: [], ...extra });
  const partsOnly = { items: [{ productId: "prod-2", description: "Açúcar Cristal 1 kg", quantity: 5, unitPrice: 5, kind: "part" }] };

  it("previews the shortfall of stocked products and whether an NFC-e may go out", async () => {
    const admin = await fx.signIn(ADMIN);
    const quote = await api.inStatus(admin, "approved", { items: [...partsOnly.items, { productId: "prod-6", description: "Entrega", quantity: 1, unitPrice: 8, kind: "service" }] });
    const preview = (await api.send(admin, "GET", `/quotes/${quote.id}/conversion-preview`)).body;
    assert.deepEqual(preview, {
      canEmitNFCe: false,
      hasServices: true,
      shortfalls: [{ productId: "prod-2", productName: "Açúcar Cristal 1 kg", missing: 2, lastKnownCost: 3.2 }],
    });
  });

  it("records the purchases and the sale, takes the stock and converts the quote", async () => {
    const admin = await fx.signIn(ADMIN);
    const quote = await api.inStatus(admin, "approved", partsOnly);
    const purchase = { productId: "prod-2", quantity: 2, unitCost: 3.5, supplier: "Atacado Sul" };
    const res = await api.send(admin, "POST", `/quotes/${quote.id}/convert`, pay(25, { stockPurchases: [purchase] }));
    assert.equal(res.status, 200, JSON.stringify(res.body));
    assert.equal(res.body.status, "converted");
    const sale = fx.stub.state.sales.find((candidate) => candidate.id === res.body.convertedSaleId)!;
    assert.deepEqual([sale.total, sale.customerId, sale.items[0]!.quantity], [25, "cust-1", 5]);
    const sugar = fx.stub.state.products.find((product) => product.id === "prod-2")!;
    // The cost paid for the job stays with its purchase: the catalogue's cost is the form's.
    assert.deepEqual([sugar.stock, sugar.cost], [0, 3.2]);
    assert.equal(fx.stub.state.quotes.stockPurchases.length, 1);
    const movements = fx.stub.state.stockMovements.filter((movement) => movement.productId === "prod-2");
    assert.deepEqual(
      movements.map((movement) => [movement.type, movement.quantity, movement.cost, movement.reason, movement.supplier]),
      [
        ["entrada", 2, 3.5, `Compra para o orçamento Nº ${quote.number}`, "Atacado Sul"],
        ["saida", 5, 3.2, "Venda", null],
      ],
    );
    const again = await api.send(admin, "POST", `/quotes/${quote.id}/convert`, pay(25));
    assert.deepEqual([again.status, again.body.message], [409, "Só orçamento aprovado pode ser convertido."]);
    const reopen = await api.send(admin, "POST", `/quotes/${quote.id}/reopen`);
    assert.deepEqual([reopen.status, reopen.body.message], [409, "Orçamento convertido não pode ser reaberto."]);
  });

  it("refuses a conversion it cannot perform and keeps everything as it was", async () => {
    const admin = await fx.signIn(ADMIN);
    const loose = await api.inStatus(admin, "approved", { items: [{ description: "Avulso", quantity: 1, unitPrice: 10, kind: "part" }] });
    const withService = await api.inStatus(admin, "approved");
    const sent = await api.inStatus(admin, "sent");
    const cases: Array<[Json, Json, number, string]> = [
      [loose, pay(10), 422, "Orçamento com item avulso não vira venda: a venda baixa estoque e exige produto do catálogo."],
      [withService, pay(45.8, { emitNFCe: true }), 422, "Orçamento com mão de obra não sai NFC-e: nota de serviço é municipal (NFS-e)."],
      [withService, pay(40), 422, "O pagamento precisa ser do total do orçamento."],
      [withService, { ...pay(45.8), payments: [{ method: "boleto", amount: 45.8 }] }, 422, "Pagamento 1: forma de pagamento inválida."],
      [withService, pay(45.8, { stockPurchases: [{ productId: "prod-1", quantity: 1, unitCost: null, supplier: null }] }), 422, "Compra 1: este produto não falta no estoque."],
      [sent, pay(45.8), 409, "Só orçamento aprovado pode ser convertido."],
    ];
    const salesBefore = fx.stub.state.sales.length;
    for (const [quote, body, status, message] of cases) {
      const res = await api.send(admin, "POST", `/quotes/${quote.id}/convert`, body);
      assert.deepEqual([res.status, res.body.message], [status, message], message);
    }
    assert.equal(fx.stub.state.sales.length, salesBefore);
    assert.equal((await api.send(admin, "GET", `/quotes/${withService.id}`)).body.status, "approved");
  });

  it("takes exactly one purchase per shortfall, of the quantity missing, and a cost only from who may see costs", async () => {
    const admin = await fx.signIn(ADMIN);
    const cashier = await fx.signIn(CASHIER);
    const quote = await api.inStatus(admin, "approved", partsOnly);
    const buy = (extra: Json = {}) => ({ productId: "prod-2", quantity: 2, unitCost: null, supplier: null, ...extra });
    const cases: Array<[string, LoginResponse, Json[], number, string]> = [
      ["none at all", admin, [], 422, "Falta a compra de Açúcar Cristal 1 kg: o estoque não cobre o orçamento (faltam 2)."],
      ["more than is missing", admin, [buy({ quantity: 1000 })], 422, "Compra 1: a compra de Açúcar Cristal 1 kg é da quantidade que falta, 2."],
      ["less than is missing", cashier, [buy({ quantity: 1 })], 422, "Compra 1: a compra de Açúcar Cristal 1 kg é da quantidade que falta, 2."],
      ["the same shortfall twice", admin, [buy(), buy()], 422, "Compra 2: Açúcar Cristal 1 kg já tem uma compra nesta conversão."],
      ["a cost from a cashier without view_cost", cashier, [buy({ unitCost: 1e15 })], 403, "Seu usuário não tem permissão para ver ou alterar o custo."],
    ];
    for (const [name, session, stockPurchases, status, message] of cases) {
      const res = await api.send(session, "POST", `/quotes/${quote.id}/convert`, pay(25, { stockPurchases }));
      assert.deepEqual([res.status, res.body.message], [status, message], name);
    }
    const sugar = fx.stub.state.products.find((product) => product.id === "prod-2")!;
    assert.deepEqual([sugar.stock, sugar.cost, fx.stub.state.quotes.stockPurchases.length, fx.stub.state.stockMovements.length], [3, 3.2, 0, 0]);

    const preview = (await api.send(cashier, "GET", `/quotes/${quote.id}/conversion-preview`)).body;
    assert.deepEqual(preview.shortfalls.map((shortfall: Json) => [shortfall.missing, shortfall.lastKnownCost]), [[2, null]]);
    const converted = await api.send(cashier, "POST", `/quotes/${quote.id}/convert`, pay(25, { stockPurchases: [buy({ supplier: "Atacado Sul" })] }));
    assert.equal(converted.status, 200, JSON.stringify(converted.body));
    assert.deepEqual([sugar.stock, sugar.cost], [0, 3.2]);
  });

  it("a retried conversion with the same key records one sale", async () => {
    const admin = await fx.signIn(ADMIN);
    const quote = await api.inStatus(admin, "approved");
    const retry = () => fx.callAs(admin, `/quotes/${quote.id}/convert`, { ...jsonInit("POST", pay(45.8)), headers: { "Content-Type": "application/json", "Idempotency-Key": "k-1" } });
    const [first, second] = [await retry(), await retry()];
    assert.deepEqual([first.status, second.status], [200, 200]);
    assert.equal(second.headers.get("Idempotent-Replayed"), "true");
    assert.equal(fx.stub.state.sales.filter((sale) => sale.customerId === "cust-1" && sale.total === 45.8).length, 1);
  });

  it("opening a service order converts an approved quote with no sale, and it no longer becomes a sale", async () => {
    const admin = await fx.signIn(ADMIN);
    const sent = await api.inStatus(admin, "sent");
    const refused = await api.send(admin, "POST", "/service-orders", { quoteId: sent.id });
    assert.deepEqual([refused.status, refused.body.message], [409, "Só orçamento aprovado pode ser convertido."]);

    const approved = await api.inStatus(admin, "approved", { notes: "Cliente espera" });
    const order = await api.send(admin, "POST", "/service-orders", { quoteId: approved.id });
    assert.equal(order.status, 201, JSON.stringify(order.body));
    assert.deepEqual([order.body.quoteId, order.body.quoteNumber, order.body.customer.name, order.body.notes], [approved.id, approved.number, "João da Silva", "Cliente espera"]);
    assert.deepEqual(order.body.items.map((item: Json) => [item.description, item.kind]), [["Café Torrado 500 g", "part"], ["Entrega em domicílio", "service"]]);
    const quote = (await api.send(admin, "GET", `/quotes/${approved.id}`)).body;
    assert.deepEqual([quote.status, quote.convertedSaleId], ["converted", null]);
    const sale = await api.send(admin, "POST", `/quotes/${approved.id}/convert`, pay(45.8));
    assert.equal(sale.status, 409);
  });
});
