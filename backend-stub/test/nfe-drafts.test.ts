import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { ADMIN, CASHIER, MANAGER, useStub } from "./support.js";

const BASE = "/fiscal/nfe-documents";
const ISSUER = "issuer-store-1-company";
const NATURE = "nature-store-1-venda";
const REQUEST = "0b7c2f3e-7d1a-4c55-9a41-2f6c8e9d1a01";

describe("NF-e drafts", () => {
  const fx = useStub();

  const send = async (session: LoginResponse, method: string, path: string, body?: unknown) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, body: text === "" ? null : JSON.parse(text) };
  };
  const create = async (session: LoginResponse, fields: Record<string, unknown> = {}) =>
    send(session, "POST", BASE, { requestId: REQUEST, issuerId: ISSUER, natureId: NATURE, orderNumber: "2069", ...fields });
  const draftOf = async (session: LoginResponse) => (await send(session, "GET", `${BASE}/${(await create(session)).body.id}`)).body;

  it("assembles a draft from the Bling order: suggested values, exact line amounts, balances, totals and issues", async () => {
    const manager = await fx.signIn(MANAGER);
    const draft = await draftOf(manager);
    assert.deepEqual([draft.status, draft.version, draft.editable, draft.sourceRef, draft.issuer.crt, draft.nature.id], ["rascunho", 1, true, "2069", 1, NATURE]);
    assert.deepEqual(draft.header.modFrete, { value: "9", suggested: "9", edited: false });
    const screw = draft.items[0];
    assert.deepEqual(screw.balance, { ordered: 100, invoiced: 0, available: 100, inOtherDrafts: 0 });
    // 100 × 0,335 = 33,50; 8 × 10 = 80; 5 × 7,90 = 39,50 (3 × 0,335 alone would be 1,005 → 1,01).
    assert.deepEqual(draft.items.map((item: { products: number }) => item.products), [33.5, 80, 39.5]);
    assert.deepEqual(draft.items.map((item: { fields: { csosn: { value: unknown } } }) => item.fields.csosn.value), ["102", "102", "102"]);
    assert.equal(draft.totals.products, 153);
    assert.deepEqual(draft.comparison, { orderTotal: 173, previouslyInvoiced: 20, thisInvoice: 153, difference: 0, remainingQuantity: 0 });
    assert.deepEqual(
      draft.issues.map((issue: { kind: string; blocking: boolean; code: string }) => [issue.kind, issue.blocking, issue.code]),
      [["config", true, "item_ncm_missing"]],
    );
    const list = await send(manager, "GET", `${BASE}?page=1&perPage=20`);
    assert.deepEqual(list.body.data.map((row: { sourceRef: string; total: number; customerSnapshot: { name: string } }) => [row.sourceRef, row.total, row.customerSnapshot.name]), [["2069", 153, "Padaria Pão Quente Ltda"]]);
    assert.equal(list.body.total, 1);
  });

  it("a preparation retried with its requestId makes one draft; the same requestId with another order is refused", async () => {
    const manager = await fx.signIn(MANAGER);
    const first = await create(manager);
    const again = await create(manager);
    assert.deepEqual([first.status, again.status, again.body.id], [201, 201, first.body.id]);
    const reused = await create(manager, { orderNumber: "2070" });
    assert.deepEqual([reused.status, reused.body.message], [422, "Este requestId já foi usado com outros dados."]);
    const other = await create(manager, { requestId: "0b7c2f3e-7d1a-4c55-9a41-2f6c8e9d1a02" });
    assert.notEqual(other.body.id, first.body.id);
    const draft = await send(manager, "GET", `${BASE}/${other.body.id}`);
    assert.equal(draft.body.items[0].balance.inOtherDrafts, 100);
    assert.equal(fx.stub.state.nfeDrafts.drafts.length, 2);
  });

  it("refuses what a real server refuses", async () => {
    const manager = await fx.signIn(MANAGER);
    const cases: [Record<string, unknown>, number, string][] = [
      [{ requestId: "abc" }, 400, "requestId inválido: envie um UUID."],
      [{ orderNumber: "20a9" }, 422, "Informe o número do pedido no Bling."],
      [{ orderNumber: "1".repeat(21) }, 422, "Informe o número do pedido no Bling."],
      [{ issuerId: "nope" }, 404, "Emitente não encontrado."],
      [{ natureId: "nope" }, 404, "Natureza não encontrada."],
      [{ orderNumber: "999" }, 404, "Pedido 999 não encontrado no Bling."],
    ];
    for (const [fields, status, message] of cases) {
      const answer = await create(manager, { ...fields, requestId: fields.requestId ?? crypto.randomUUID() });
      assert.deepEqual([answer.status, answer.body.message], [status, message], JSON.stringify(fields));
    }
    const draft = await create(manager, { requestId: crypto.randomUUID() });
    fx.stub.state.erp.connections[0]!.connected = false;
    const disconnected = await create(manager, { requestId: crypto.randomUUID() });
    assert.deepEqual([disconnected.status, disconnected.body.message], [409, "O Bling não está conectado. Conecte em Configurações › Integrações."]);
    assert.equal((await send(manager, "POST", `${BASE}/${draft.body.id}/refresh`, { version: 1 })).status, 409);
    // What was assembled stays readable and editable without Bling.
    assert.equal((await send(manager, "PATCH", `${BASE}/${draft.body.id}`, { version: 1, header: { set: { freight: "1" } } })).status, 200);
    fx.stub.state.erp.connections[0]!.connected = true;
    const cashier = await create(await fx.signIn(CASHIER));
    assert.equal(cashier.status, 403);
    fx.stub.state.stores.find((store) => store.id === "store-1")!.features!.find((flag) => flag.featureKey === "nfe_55")!.enabled = false;
    const off = await send(manager, "GET", BASE);
    assert.deepEqual([off.status, off.body.message], [403, "A NF-e não está habilitada nesta loja."]);
  });

  it("edits carry the version: values read by kind, a stale version refused with 409, restore back to the suggestion, all in the history", async () => {
    const admin = await fx.signIn(ADMIN);
    const draft = await draftOf(admin);
    const itemId = draft.items[1].id;
    const edited = await send(admin, "PATCH", `${BASE}/${draft.id}`, { version: 1, items: [{ itemId, set: { quantity: "2,5" } }] });
    assert.equal(edited.status, 200);
    assert.deepEqual([edited.body.version, edited.body.items[1].fields.quantity, edited.body.items[1].products], [2, { value: 2.5, suggested: 8, edited: true }, 25]);

    const stale = await send(admin, "PATCH", `${BASE}/${draft.id}`, { version: 1, header: { set: { freight: "10" } } });
    assert.deepEqual([stale.status, stale.body.message], [409, "O rascunho foi alterado em outro lugar. Recarregue para ver a versão atual."]);

    const refusals: [unknown, number, string][] = [
      [{ header: { set: { freight: "1.234,56" } } }, 422, "Frete: informe um número (use vírgula para decimais)."],
      [{ header: { set: { freight: "10,505" } } }, 422, "Frete: no máximo 2 casas decimais."],
      [{ header: { set: { natOp: "x".repeat(61) } } }, 422, "Natureza (texto): no máximo 60 caracteres."],
      [{ header: { set: { infCpl: "Pedido\u00002069" } } }, 422, "Informações complementares: tire os caracteres de controle (invisíveis) do texto."],
      [{ header: { set: { infCpl: "Entrega\u0007 urgente" } } }, 422, "Informações complementares: tire os caracteres de controle (invisíveis) do texto."],
      [{ header: { set: { frete: "1" } } }, 422, "Campo desconhecido: frete."],
      [{ items: [{ itemId, set: { icmsRate: "100,5" } }] }, 422, "Alíquota do ICMS: de 0 a 100."],
      [{ items: [{ itemId, set: { quantity: "0" } }] }, 422, "Quantidade a faturar: precisa ser maior que zero."],
      [{ items: [{ itemId: "nope", set: { quantity: "1" } }] }, 422, "Item não encontrado no rascunho."],
      [{ header: { set: { freight: 10 } } }, 400, "Frete: envie o valor como texto."],
      [{ natureId: NATURE, header: { set: { freight: "1" } } }, 400, "Envie uma alteração por vez: natureId, header ou items."],
      [{}, 400, "Envie uma alteração por vez: natureId, header ou items."],
    ];
    for (const [change, status, message] of refusals) {
      const answer = await send(admin, "PATCH", `${BASE}/${draft.id}`, { version: 2, ...(change as object) });
      assert.deepEqual([answer.status, answer.body.message], [status, message], JSON.stringify(change));
    }
    const missingVersion = await send(admin, "PATCH", `${BASE}/${draft.id}`, { header: { set: { freight: "1" } } });
    assert.deepEqual([missingVersion.status, missingVersion.body.message], [400, "Informe a versão do rascunho."]);

    const over = await send(admin, "PATCH", `${BASE}/${draft.id}`, { version: 2, items: [{ itemId, set: { quantity: "9", ncm: "8205" } }] });
    assert.deepEqual(over.body.issues.filter((issue: { itemId: string }) => issue.itemId === itemId).map((issue: { code: string }) => issue.code), ["ncm_format", "quantity_above_balance"]);
    const restored = await send(admin, "PATCH", `${BASE}/${draft.id}`, { version: 3, items: [{ itemId, restore: ["quantity"] }] });
    assert.deepEqual([restored.body.version, restored.body.items[1].fields.quantity], [4, { value: 8, suggested: 8, edited: false }]);
    const infCpl = await send(admin, "PATCH", `${BASE}/${draft.id}`, { version: 4, header: { set: { infCpl: "  Pedido 2069  " } } });
    assert.equal(infCpl.body.header.infCpl.value, "Pedido 2069");

    const changes = await send(admin, "GET", `${BASE}/${draft.id}/changes`);
    assert.deepEqual(
      changes.body.map((change: { action: string; field: string | null; itemLabel: string | null; before: unknown; after: unknown; userName: string }) => [change.action, change.field, change.itemLabel, change.before, change.after]),
      [
        ["created", null, null, null, null],
        ["edit", "quantity", "Item 2 (CHV-006)", 8, 2.5],
        ["edit", "quantity", "Item 2 (CHV-006)", 2.5, 9],
        ["edit", "ncm", "Item 2 (CHV-006)", "82054000", "8205"],
        ["restore", "quantity", "Item 2 (CHV-006)", 9, 8],
        ["edit", "infCpl", null, null, "Pedido 2069"],
      ],
    );
    assert.equal(changes.body[1].userName, "Ana Souza");
  });

  it("a nature change and a refresh re-suggest the fields not edited and keep the edited ones", async () => {
    const manager = await fx.signIn(MANAGER);
    const draft = await draftOf(manager);
    const itemId = draft.items[0].id;
    await send(manager, "PATCH", `${BASE}/${draft.id}`, { version: 1, items: [{ itemId, set: { cfop: "5405" } }] });
    fx.stub.state.bling.orders[0]!.items[0]!.invoiced = 40;
    const refreshed = await send(manager, "POST", `${BASE}/${draft.id}/refresh`, { version: 2 });
    assert.equal(refreshed.status, 200);
    assert.deepEqual([refreshed.body.version, refreshed.body.items[0].balance.available, refreshed.body.items[0].fields.quantity.value, refreshed.body.items[0].fields.cfop], [3, 60, 60, { value: "5405", suggested: "5102", edited: true }]);
    const staleRefresh = await send(manager, "POST", `${BASE}/${draft.id}/refresh`, { version: 2 });
    assert.equal(staleRefresh.status, 409);
    const natures = fx.stub.state.fiscalBooks.get("store-1")!.natures;
    natures.push({ ...natures[0]!, id: "nature-2", description: "Venda para entrega futura", cfopInternal: "5922", usedByNfce: false });
    const changed = await send(manager, "PATCH", `${BASE}/${draft.id}`, { version: 3, natureId: "nature-2" });
    assert.deepEqual([changed.body.nature.description, changed.body.header.natOp.value, changed.body.items[1].fields.cfop.value], ["Venda para entrega futura", "Venda para entrega futura", "5922"]);
    const changes = await send(manager, "GET", `${BASE}/${draft.id}/changes`);
    assert.deepEqual(changes.body.slice(2).map((change: { action: string; before: unknown; after: unknown }) => [change.action, change.before, change.after]), [["refresh", null, null], ["nature_changed", "Venda de mercadoria", "Venda para entrega futura"]]);
  });
});
