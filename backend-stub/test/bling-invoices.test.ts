import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { CASHIER, MANAGER, useStub } from "./support.js";

const BASE = "/bling-invoices";

describe("NF from a Bling order", () => {
  const fx = useStub();

  const send = async (session: LoginResponse, method: string, path: string, body?: unknown) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, body: text === "" ? null : JSON.parse(text) };
  };
  const prepareBody = (fields: Record<string, unknown> = {}) => ({
    revision: 1, items: [{ itemId: "bi-2069-2", quantity: 2.5 }, { itemId: "bi-2069-1", quantity: 3 }], discountPercent: 30, natureId: 15103, requestId: crypto.randomUUID(), ...fields,
  });
  const prepare = (session: LoginResponse, body: unknown) => send(session, "POST", `${BASE}/orders/2069/prepare`, body);

  it("reads the order with what is left to invoice, and refuses cashiers and stores without the feature", async () => {
    const manager = await fx.signIn(MANAGER);
    const order = await send(manager, "GET", `${BASE}/orders/2069`);
    assert.equal(order.status, 200);
    assert.deepEqual([order.body.orderNumber, order.body.revision, order.body.customer.uf, order.body.issuerUnit?.uf, order.body.blocking, order.body.invoices], ["2069", 1, "SP", "SP", [], []]);
    assert.deepEqual(order.body.items.map((item: { id: string; available: number; unitPrice: number }) => [item.id, item.available, item.unitPrice]), [["bi-2069-1", 100, 0.335], ["bi-2069-2", 8, 10], ["bi-2069-3", 5, 7.9]]);
    assert.deepEqual((await send(manager, "GET", `${BASE}/orders/999`)).body.message, "Pedido 999 não encontrado no Bling.");
    assert.deepEqual((await send(manager, "GET", `${BASE}/operation-natures`)).body[0], { id: 15103, descricao: "Venda de mercadorias" });
    assert.equal((await send(await fx.signIn(CASHIER), "GET", `${BASE}/orders/2069`)).status, 403);
    fx.stub.state.erp.connections[0]!.connected = false;
    const disconnected = await send(manager, "GET", `${BASE}/orders/2069`);
    assert.deepEqual([disconnected.status, disconnected.body.message], [409, "O Bling não está conectado. Conecte em Configurações › Integrações."]);
    fx.stub.state.stores.find((store) => store.id === "store-1")!.features!.find((flag) => flag.featureKey === "bling_invoice")!.enabled = false;
    const off = await send(manager, "GET", `${BASE}/invoices`);
    assert.deepEqual([off.status, off.body.message], [403, "A emissão de NF pelo Bling não está habilitada nesta loja."]);
  });

  it("prepares with exact line totals and Bling's rounding; a retry with its requestId answers the same emission", async () => {
    const manager = await fx.signIn(MANAGER);
    const body = prepareBody();
    const first = await prepare(manager, body);
    assert.equal(first.status, 200);
    // 2,5 × 10,00 at 30 % = 2,5 × 7 = 17,50; 3 × 0,2345 = 0,7035 → 0,70, which Bling writes 3 × 0,23 = 0,69.
    assert.deepEqual([first.body.stage, first.body.document.status, first.body.document.total, first.body.document.fiscalTotals.products, first.body.document.fiscalTotals.icms], ["draft", 1, 18.19, 18.19, null]);
    assert.deepEqual(first.body.priceAdjustments, [{ code: "PAR-008", previewUnitPrice: 0.2345, blingUnitPrice: 0.23, previewTotal: 0.7, blingTotal: 0.69, difference: -0.01 }]);
    assert.deepEqual(first.body.snapshot.lines, [{ itemId: "bi-2069-2", quantity: 2.5 }, { itemId: "bi-2069-1", quantity: 3 }]);
    const again = await prepare(manager, body);
    assert.equal(again.body.id, first.body.id);
    const changed = await prepare(manager, { ...body, discountPercent: 10 });
    assert.deepEqual([changed.status, changed.body.message], [422, "Este requestId já foi usado com outros dados."]);
    // The first draft moved the order's revision.
    const half = await prepare(manager, prepareBody({ revision: 2, items: [{ itemId: "bi-2069-1", quantity: 3 }], discountPercent: 0 }));
    // 3 × 0,335 = 1,005 → 1,01 in the preview; Bling's 0,34 makes it 1,02.
    assert.deepEqual(half.body.priceAdjustments[0], { code: "PAR-008", previewUnitPrice: 0.335, blingUnitPrice: 0.34, previewTotal: 1.01, blingTotal: 1.02, difference: 0.01 });
    assert.equal(fx.stub.state.bling.orderInvoices.length, 2);
  });

  it("refuses a preparation as Bling would", async () => {
    const manager = await fx.signIn(MANAGER);
    const cases: [Record<string, unknown>, number, string][] = [
      [{ requestId: "x" }, 400, "requestId inválido: envie um UUID."],
      [{ revision: 0 }, 409, "O pedido mudou no Bling desde a leitura. Busque o pedido de novo."],
      [{ items: [] }, 422, "Selecione itens diferentes para emitir."],
      [{ items: [{ itemId: "bi-2069-1", quantity: 1 }, { itemId: "bi-2069-1", quantity: 2 }] }, 422, "Selecione itens diferentes para emitir."],
      [{ items: [{ itemId: "bi-2069-1", quantity: 1.00005 }] }, 422, "Quantidade inválida ou acima do saldo disponível."],
      [{ items: [{ itemId: "bi-2069-2", quantity: 8.0001 }] }, 422, "Quantidade inválida ou acima do saldo disponível."],
      [{ items: [{ itemId: "bi-2069-2", quantity: 0 }] }, 422, "Quantidade inválida ou acima do saldo disponível."],
      [{ items: [{ itemId: "nope", quantity: 1 }] }, 422, "Item não encontrado no pedido."],
      [{ discountPercent: 100 }, 422, "Informe desconto de 0% até menos de 100%."],
      [{ discountPercent: -1 }, 422, "Informe desconto de 0% até menos de 100%."],
      [{ discountPercent: "10" }, 422, "Informe desconto de 0% até menos de 100%."],
      [{ discountPercent: 12.34567 }, 422, "Desconto: no máximo 4 casas decimais."],
      [{ natureId: 1 }, 422, "Natureza de operação não encontrada no Bling."],
    ];
    for (const [fields, status, message] of cases) {
      const answer = await prepare(manager, prepareBody(fields));
      assert.deepEqual([answer.status, answer.body.message], [status, message], JSON.stringify(fields));
    }
    // 99,9999 % is a discount below 100 %, but 10,00 less it is written 0,00 by Bling.
    const zero = await prepare(manager, prepareBody({ items: [{ itemId: "bi-2069-2", quantity: 8 }], discountPercent: 99.9999 }));
    assert.deepEqual([zero.status, zero.body.message], [422, "O desconto zerou o preço do item."]);
    const accepted = await prepare(manager, prepareBody({ items: [{ itemId: "bi-2069-2", quantity: 8 }], discountPercent: 99.5 }));
    assert.deepEqual([accepted.status, accepted.body.document.total], [200, 0.4]);
  });

  it("transmits only when accepted, follows the NF until SEFAZ authorises it, and lists the emissions", async () => {
    const manager = await fx.signIn(MANAGER);
    const draft = (await prepare(manager, prepareBody())).body;
    const path = `${BASE}/invoices/${draft.id}`;
    assert.deepEqual((await send(manager, "POST", `${path}/send`, { revision: draft.revision, accepted: false })).status, 422);
    assert.deepEqual((await send(manager, "POST", `${path}/send`, { revision: draft.revision + 1, accepted: true })).status, 409);
    const sending = await send(manager, "POST", `${path}/send`, { revision: draft.revision, accepted: true });
    assert.deepEqual([sending.body.stage, sending.body.document.status], ["sending", 8]);
    assert.equal((await send(manager, "POST", `${path}/send`, { revision: sending.body.revision, accepted: true })).status, 409);
    assert.deepEqual((await send(manager, "GET", `${BASE}/orders/2069`)).body.blocking, ["Há uma emissão deste pedido em andamento."]);

    fx.stub.state.bling.syncsBeforeAuthorisation = 1;
    assert.equal((await send(manager, "POST", `${path}/sync`, {})).body.stage, "sending");
    assert.equal((await send(manager, "POST", `${path}/sync`, { invoiceId: "12" })).status, 400);
    const issued = await send(manager, "POST", `${path}/sync`, {});
    assert.deepEqual([issued.body.stage, issued.body.document.status, issued.body.document.fiscalTotals.source], ["issued", 5, "xml"]);
    assert.match(issued.body.document.key, /^\d{44}$/);
    const nf = fx.stub.state.bling.invoices.find((invoice) => invoice.accessKey === issued.body.document.key)!;
    assert.deepEqual(nf.installments.map((row) => row.amountCents), [910, 909]);
    const order = await send(manager, "GET", `${BASE}/orders/2069`);
    // Preparing and the authorisation each moved the order's revision.
    assert.deepEqual([order.body.revision, order.body.items[1].available, order.body.invoices.length], [3, 5.5, 1]);

    await prepare(manager, prepareBody({ revision: 3 }));
    const authorised = await send(manager, "GET", `${BASE}/invoices?orderNumber=2069&status=5&page=1&perPage=10`);
    assert.deepEqual([authorised.body.total, authorised.body.data[0].id], [1, draft.id]);
    assert.equal((await send(manager, "GET", `${BASE}/invoices?orderNumber=2069`)).body.total, 2);
    assert.equal((await send(manager, "GET", `${BASE}/invoices?status=12`)).status, 400);
    assert.equal((await send(manager, "GET", `${BASE}/invoices?orderNumber=abc`)).status, 400);
  });

  it("invoices an order's items once, however many tabs or drafts prepared them", async () => {
    const manager = await fx.signIn(MANAGER);
    const all = { items: [{ itemId: "bi-2069-2", quantity: 8 }] };
    const sendDraft = (draft: { id: string; revision: number }) => send(manager, "POST", `${BASE}/invoices/${draft.id}/send`, { revision: draft.revision, accepted: true });
    const syncDraft = (draft: { id: string }) => send(manager, "POST", `${BASE}/invoices/${draft.id}/sync`, {});

    // Two tabs read revision 1; the second tab's preparation finds the order changed.
    const first = (await prepare(manager, prepareBody(all))).body;
    const secondTab = await prepare(manager, prepareBody(all));
    assert.deepEqual([secondTab.status, secondTab.body.message], [409, "O pedido mudou no Bling desde a leitura. Busque o pedido de novo."]);

    // "Buscar pedido" again gives a second draft of the same items: one of the two may go.
    const reread = (await send(manager, "GET", `${BASE}/orders/2069`)).body;
    const second = (await prepare(manager, prepareBody({ ...all, revision: reread.revision }))).body;
    const stale = await sendDraft(first);
    assert.deepEqual([stale.status, stale.body.message], [409, "O pedido mudou no Bling depois desta preparação (outra emissão ou edição). Busque o pedido e prepare a NF-e de novo."]);
    assert.equal((await sendDraft(second)).body.stage, "sending");
    assert.equal((await syncDraft(second)).body.stage, "issued");

    // The first draft, reopened, cannot invoice what the second already did.
    const reopened = await sendDraft(first);
    assert.equal(reopened.status, 409);
    const order = (await send(manager, "GET", `${BASE}/orders/2069`)).body;
    assert.deepEqual([order.items[1].available, order.invoices.map((invoice: { status: number }) => invoice.status)], [0, [1, 5]]);
    assert.equal(fx.stub.state.bling.orders[0]!.items[1]!.invoiced, 10);
  });

  it("refuses to send a draft while another emission of the order waits for SEFAZ", async () => {
    const manager = await fx.signIn(MANAGER);
    const one = (await prepare(manager, prepareBody({ items: [{ itemId: "bi-2069-2", quantity: 1 }] }))).body;
    assert.equal((await send(manager, "POST", `${BASE}/invoices/${one.id}/send`, { revision: one.revision, accepted: true })).body.stage, "sending");
    // A draft made behind the page's back while the first is in flight (as Bling itself would allow).
    const other = fx.stub.state.bling.orderInvoices[0]!;
    fx.stub.state.bling.orderInvoices.push({ ...structuredClone(other), id: "oinv-other", stage: "draft", revision: 1 });
    const refused = await send(manager, "POST", `${BASE}/invoices/oinv-other/send`, { revision: 1, accepted: true });
    assert.deepEqual([refused.status, refused.body.message], [409, "Há uma emissão deste pedido em andamento."]);
  });

  it("an NF authorised after 21:00 in São Paulo is dated on the shop's day, and so are its duplicatas", async () => {
    const manager = await fx.signIn(MANAGER);
    // 22:30 on 17 December in São Paulo is already the 18th in UTC.
    fx.stub.control.sales.setNow("2026-12-18T01:30:00.000Z");
    const draft = (await prepare(manager, prepareBody())).body;
    await send(manager, "POST", `${BASE}/invoices/${draft.id}/send`, { revision: draft.revision, accepted: true });
    const issued = (await send(manager, "POST", `${BASE}/invoices/${draft.id}/sync`, {})).body;
    const nf = fx.stub.state.bling.invoices.find((invoice) => invoice.accessKey === issued.document.key)!;
    assert.deepEqual([nf.issueDate, nf.installments.map((row) => row.dueDate), nf.accessKey!.slice(2, 6)], ["2026-12-17", ["2027-01-16", "2027-02-15"], "2612"]);
  });
});
