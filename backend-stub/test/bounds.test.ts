import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { decimalPlaces } from "../src/bounds.js";
import { allPurchasePayables, MANAGER, useStub } from "./support.js";

type Json = Record<string, unknown>;

const MAX_AMOUNT = "R$ 999.999.999,99";
const MAX_QUANTITY = "999.999,999";
const quoteLine = (quantity: number, unitPrice: number) => ({ productId: "prod-1", description: "Café", quantity, unitPrice, kind: "part" });
const quote = (items: Json[], extra: Json = {}) => ({ items, customerId: null, assetId: null, discount: 0, sellerUserId: "user-manager", validUntil: "2099-12-31", deliveryTime: "", paymentTerms: "", notes: "", extraFields: [], ...extra });
const sale = (items: Json[], payments: Json[] = [{ method: "dinheiro", amount: 18.9 }]) => ({ items, payments, discount: 0, emitNFCe: false });
const purchase = (items: Json[], installments = 1) => ({ supplierId: "sup-1", documentNumber: "1", issueDate: "2026-01-31", dueDate: "2026-01-31", installments, items });
const entry = (items: Json[]) => ({ date: "2026-12-15T03:00:00.000Z", type: "entrada", items });
const product = (fields: Json) => ({ name: "Produto novo", sku: `NOVO-${Math.random().toString(36).slice(2, 8)}`, type: "product", price: 10, unit: "UN", ...fields });

// [what, method, path ({register}: an open cash register's id, {count}: a stock count's id), body,
// the refusal or null when the bound itself is taken]
const NUMBER_BOUNDS: [what: string, method: string, path: string, body: unknown, refusal: string | null][] = [
  ["product price at the bound", "POST", "/products", product({ price: 999_999_999.99 }), null],
  ["product price past the bound", "POST", "/products", product({ price: 1_000_000_000 }), `Preço: no máximo ${MAX_AMOUNT}.`],
  ["product price of three decimals", "POST", "/products", product({ price: 10.005 }), "Preço: no máximo duas casas decimais."],
  ["product cost past the bound", "POST", "/products", product({ cost: 1e12 }), `Custo: no máximo ${MAX_AMOUNT}.`],
  ["initial stock of 1e20", "POST", "/products", product({ stock: 1e20 }), `Estoque: no máximo ${MAX_QUANTITY}.`],
  ["initial stock of four decimals", "POST", "/products", product({ stock: 1.0001 }), "Estoque: no máximo três casas decimais."],
  ["minimum stock past the bound", "POST", "/products", product({ minStock: 1_000_000 }), `Estoque mínimo: no máximo ${MAX_QUANTITY}.`],
  ["stock typed on the product page", "PATCH", "/products/prod-1", { stock: 1e20 }, `Estoque: no máximo ${MAX_QUANTITY}.`],
  ["manual entry of 999999999999", "POST", "/inventory/movements", entry([{ productId: "prod-2", quantity: 999_999_999_999, cost: 1 }]), `Item 1, quantidade: no máximo ${MAX_QUANTITY}.`],
  ["manual entry whose line total passes", "POST", "/inventory/movements", entry([{ productId: "prod-2", quantity: 999_999, cost: 999_999 }]), `Item 1: o total da linha passa de ${MAX_AMOUNT}.`],
  ["purchase of 200,000 instalments", "POST", "/finance/purchases", purchase([{ productId: "prod-1", quantity: 1, unitCost: 50 }], 200_000), "Parcelas: de 1 a 60."],
  ["purchase of 60 instalments", "POST", "/finance/purchases", purchase([{ productId: "prod-1", quantity: 1, unitCost: 50 }], 60), null],
  ["more instalments than centavos", "POST", "/finance/purchases", purchase([{ productId: "prod-1", quantity: 1, unitCost: 0.03 }], 4), "Parcelas: no máximo uma por centavo do total (cada parcela de pelo menos R$ 0,01)."],
  ["purchase quantity past the bound", "POST", "/finance/purchases", purchase([{ productId: "prod-1", quantity: 1e7, unitCost: 1 }]), `Item 1, quantidade: no máximo ${MAX_QUANTITY}.`],
  ["purchase total past the bound", "POST", "/finance/purchases", purchase([{ productId: "prod-1", quantity: 600_000, unitCost: 1000 }, { productId: "prod-4", quantity: 600_000, unitCost: 1000 }]), `Total da compra: passa de ${MAX_AMOUNT}.`],
  ["quote price of 99.999.999.999,99 × 100000", "POST", "/quotes", quote([quoteLine(100_000, 99_999_999_999.99)]), `Item 1, preço: no máximo ${MAX_AMOUNT}.`],
  ["quote line whose total passes", "POST", "/quotes", quote([quoteLine(2, 999_999_999.99)]), `Item 1: o total da linha passa de ${MAX_AMOUNT}.`],
  ["quote line at the bound", "POST", "/quotes", quote([quoteLine(1, 999_999_999.99)]), null],
  ["quote subtotal past the bound", "POST", "/quotes", quote([quoteLine(1, 600_000_000), quoteLine(1, 600_000_000)]), `Subtotal do orçamento: passa de ${MAX_AMOUNT}.`],
  ["quote quantity of 999999999999", "POST", "/quotes", quote([quoteLine(999_999_999_999, 1)]), `Item 1, quantidade: no máximo ${MAX_QUANTITY}.`],
  ["service-order line of 999999999999", "PATCH", "/service-orders/os-1", { items: [{ description: "Peça", kind: "part", quantity: 999_999_999_999, unitPrice: 1 }] }, `Item 1, quantidade: no máximo ${MAX_QUANTITY}.`],
  ["service-order line whose total passes", "PATCH", "/service-orders/os-1", { items: [{ description: "Peça", kind: "part", quantity: 10, unitPrice: 999_999_999 }] }, `Item 1: o total da linha passa de ${MAX_AMOUNT}.`],
  ["service-order consumption past the bound", "POST", "/service-orders/os-1/consume", { productId: "prod-4", quantity: 1e9, unitPrice: 1 }, `Consumo, quantidade: no máximo ${MAX_QUANTITY}.`],
  ["sale quantity of 999999999999", "POST", "/sales", sale([{ productId: "prod-1", quantity: 999_999_999_999, unitPrice: 18.9 }]), `Item 1, quantidade: no máximo ${MAX_QUANTITY}.`],
  ["sale payment past the bound", "POST", "/sales", sale([{ productId: "prod-1", quantity: 1, unitPrice: 18.9 }], [{ method: "dinheiro", amount: 1e12 }]), `Pagamento 1: no máximo ${MAX_AMOUNT}.`],
  ["card instalments past 24", "POST", "/sales", sale([{ productId: "prod-1", quantity: 1, unitPrice: 18.9 }], [{ method: "credito_parcelado", amount: 18.9, installments: 25 }]), "Pagamento 1: número de parcelas inválido."],
  ["cash supply past the bound", "POST", "/cash-register/sessions/{register}/movements", { kind: "suprimento", amount: 1e12 }, `Valor: no máximo ${MAX_AMOUNT}.`],
  ["counted cash past the bound", "POST", "/cash-register/sessions/{register}/close", { counts: [{ method: "dinheiro", countedAmount: 1e12 }], closingChange: 0 }, `Valor contado: no máximo ${MAX_AMOUNT}.`],
  ["count read past the bound", "POST", "/stock-counts/{count}/reads", { code: "CAF-500", quantity: 1e7 }, `Quantidade: no máximo ${MAX_QUANTITY}.`],
];

describe("upper bounds of typed numbers", () => {
  const fx = useStub();

  for (const [what, method, path, body, refusal] of NUMBER_BOUNDS) {
    it(`${what}: ${refusal === null ? "taken" : "refused in Portuguese"}`, async () => {
      const manager = await fx.signIn(MANAGER);
      const send = (method: string, path: string, body: unknown) => fx.callAs(manager, path, { method, headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });
      const register = (await (await send("POST", "/cash-register/sessions", { openingChange: 100 })).json()) as { id: string };
      const countId = ((await (await send("POST", "/stock-counts", {})).json()) as { id: string }).id;
      const answer = await send(method, path.replace("{register}", register.id).replace("{count}", countId), body);
      const message = ((await answer.json()) as { message?: string }).message;
      if (refusal === null) assert.ok(answer.status === 200 || answer.status === 201, `${answer.status} ${message}`);
      else assert.deepEqual([answer.status, message], [422, refusal]);
    });
  }

  it("a refused number writes nothing: no product, no stock, no payables", async () => {
    const manager = await fx.signIn(MANAGER);
    const state = fx.stub.state;
    const before = [state.products.length, state.stockMovements.length, allPurchasePayables(state).length, state.products.find((p) => p.id === "prod-1")!.stock];
    const send = (method: string, path: string, body: unknown) => fx.callAs(manager, path, { method, headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });
    await send("POST", "/products", product({ stock: 1e20 }));
    await send("PATCH", "/products/prod-1", { stock: 1e20 });
    await send("POST", "/finance/purchases", purchase([{ productId: "prod-1", quantity: 1, unitCost: 50 }], 200_000));
    assert.deepEqual([state.products.length, state.stockMovements.length, allPurchasePayables(state).length, state.products.find((p) => p.id === "prod-1")!.stock], before);
  });

  const places: [number, number][] = [[0, 0], [18.9, 1], [0.07, 2], [2.3, 1], [10.005, 3], [1e-7, 7], [1.5e-5, 6], [1e20, 0], [999_999_999.99, 2]];
  for (const [value, expected] of places) {
    it(`${value} has ${expected} decimal places, read from its own shortest text`, () => {
      assert.equal(decimalPlaces(value), expected);
    });
  }
});

const recurrence = { direction: "out", amount: 10, categoryId: "cat-out-rent", frequency: "monthly", startDate: "2026-12-20", partyType: "none" };
const financeEntry = { direction: "out", amount: 10, date: "2026-12-15", categoryId: "cat-out-rent", partyType: "none", paidNow: false, dueDate: "2026-12-20" };

// [what, method, path ({recurrence}: a recurrence's id), body with the text, its bound, the refusal past it]
const TEXT_BOUNDS: [what: string, method: string, path: string, body: (text: string) => Json, max: number, refusal: string][] = [
  ["entry description", "POST", "/finance/entries", (description) => ({ ...financeEntry, description }), 255, "Descrição: no máximo 255 caracteres."],
  ["new recurrence description", "POST", "/finance/recurrences", (description) => ({ ...recurrence, description }), 255, "Descrição: no máximo 255 caracteres."],
  ["recurrence description changed", "PATCH", "/finance/recurrences/{recurrence}", (description) => ({ amount: 10, categoryId: "cat-out-rent", description }), 255, "Descrição: no máximo 255 caracteres."],
  ["supplier name", "POST", "/finance/suppliers", (name) => ({ name }), 120, "Nome do fornecedor: no máximo 120 caracteres."],
  ["supplier named on a purchase", "POST", "/finance/purchases", (supplierName) => ({ ...purchase([{ productId: "prod-1", quantity: 1, unitCost: 5 }]), supplierId: undefined, supplierName }), 120, "Nome do fornecedor: no máximo 120 caracteres."],
  ["new customer name", "POST", "/customers", (name) => ({ type: "PF", name }), 120, "Nome: no máximo 120 caracteres."],
  ["customer renamed", "PATCH", "/customers/cust-1", (name) => ({ name }), 120, "Nome: no máximo 120 caracteres."],  ["new product name", "POST", "/products", (name) => product({ name }), 120, "Nome: no máximo 120 caracteres."],
  ["product renamed", "PATCH", "/products/prod-1", (name) => ({ name }), 120, "Nome: no máximo 120 caracteres."],
  ["new category name", "POST", "/categories", (name) => ({ name }), 60, "Nome: no máximo 60 caracteres."],
  ["category renamed", "PATCH", "/categories/cat-1", (name) => ({ name }), 60, "Nome: no máximo 60 caracteres."],
  ["trade name", "PATCH", "/settings/company", (tradeName) => ({ tradeName }), 120, "Nome fantasia: no máximo 120 caracteres."],
  ["legal name", "PATCH", "/settings/company", (name) => ({ name }), 120, "Razão social: no máximo 120 caracteres."],
];

describe("upper bounds of free texts", () => {
  const fx = useStub();

  for (const [what, method, path, body, max, refusal] of TEXT_BOUNDS) {
    it(`${what}: taken at its bound of ${max} characters, refused one character more`, async () => {
      const manager = await fx.signIn(MANAGER);
      const send = async (method: string, path: string, body: unknown) => {
        const res = await fx.callAs(manager, path, { method, headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });
        const text = await res.text();
        return { status: res.status, body: (text === "" ? {} : JSON.parse(text)) as Json };
      };
      assert.equal((await send("POST", "/finance/setup", { openingBalance: 0, backfillSales: false })).status, 204);
      const created = await send("POST", "/finance/recurrences", { ...recurrence, description: "Aluguel" });
      assert.equal(created.status, 201);
      const target = path.replace("{recurrence}", String(created.body.id));
      // A long word with no blank in it, as pasted: the bound counts characters, blanks trimmed first.
      const atBound = "  " + "ç".repeat(max) + "  ";
      const accepted = await send(method, target, body(atBound));
      assert.ok(accepted.status < 300, `at the bound: ${accepted.status} ${JSON.stringify(accepted.body)}`);
      const refused = await send(method, target, body("ç".repeat(max + 1)));
      assert.ok(refused.status === 400 || refused.status === 422, `past the bound: ${refused.status}`);
      assert.equal(refused.body.message, refusal);
    });
  }

  it("refuses a line break, a control or an invisible character in a name or an e-mail, naming the field, and stores nothing", async () => {
    const manager = await fx.signIn(MANAGER);
    const send = async (method: string, path: string, body: unknown) => {
      const res = await fx.callAs(manager, path, { method, headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });
      return { status: res.status, body: (await res.json()) as Json };
    };
    const characters: [what: string, text: string][] = [
      ["tab", "Café\tPilão"],
      ["carriage return", "Café\rPilão"],
      ["CR LF", "Café\r\nPilão"],
      ["NUL", "Café\u0000"],
      ["line separator", "Café\u2028Pilão"],
      ["a lone zero-width space", "\u200b"],
    ];
    const fields: [what: string, method: string, path: string, body: (text: string) => Json, label: string][] = [
      ["product name", "POST", "/products", (name) => product({ name }), "Nome"],
      ["product renamed", "PATCH", "/products/prod-1", (name) => ({ name }), "Nome"],
      ["customer name", "POST", "/customers", (name) => ({ type: "PF", name }), "Nome"],
      ["customer e-mail", "PATCH", "/customers/cust-1", (text) => ({ email: `ana${text}@loja.test` }), "Email"],
      ["category name", "POST", "/categories", (name) => ({ name }), "Nome"],
      ["supplier name", "POST", "/finance/suppliers", (name) => ({ name }), "Nome do fornecedor"],
      ["trade name", "PATCH", "/settings/company", (tradeName) => ({ tradeName }), "Nome fantasia"],
    ];
    const before = JSON.stringify([fx.stub.state.products, fx.stub.state.customers, fx.stub.state.stores]);
    for (const [field, method, path, body, label] of fields) {
      for (const [character, text] of characters) {
        const refused = await send(method, path, body(text));
        assert.ok(refused.status === 400 || refused.status === 422, `${field} with ${character}: ${refused.status}`);
        assert.equal(refused.body.message, `${label}: não use quebras de linha nem caracteres de controle.`, `${field} with ${character}`);
      }
    }
    assert.equal(JSON.stringify([fx.stub.state.products, fx.stub.state.customers, fx.stub.state.stores]), before);
  });
});
