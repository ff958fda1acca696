import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { describe, it } from "node:test";
import { accessKeyCheckDigit } from "../src/fiscal/access-key.js";
import type { LoginResponse } from "../src/index.js";
import { shopToday } from "../src/shop-day.js";
import { ADMIN, allPurchasePayables, useStub } from "./support.js";

type Json = Record<string, unknown>;
interface NfeItem extends Json {
  itemNumber: number;
  mappingStatus: string;
  linkedProductId: string | null;
  matchedBy: string | null;
}
interface NfeAnswer extends Json {
  accessKey: string;
  supplierId: string | null;
  entryDate: string;
  items: NfeItem[];
  installments: Json[];
  message?: string;
}

const fixture = (name: string) => readFileSync(new URL(`./fixtures/${name}`, import.meta.url), "utf8");
const WITH_DUPLICATAS = fixture("nfe-with-duplicatas.xml");
const WITHOUT_DUPLICATAS = fixture("nfe-without-duplicatas.xml");
const KEY_WITH = "35261211444777000161550010000045211102030402";
const KEY_WITHOUT = "35261212345678000195550020000000881556677887";
// A key of the same invoice with another number, its check digit worked out again.
const keyNumbered = (key: string, number: string) => {
  const first43 = key.slice(0, 25) + number + key.slice(34, 43);
  return first43 + accessKeyCheckDigit(first43);
};
const wrongCheckDigit = (key: string) => key.slice(0, 43) + ((Number(key[43]) + 1) % 10);

function form(xml: string, payload?: unknown): FormData {
  const body = new FormData();
  body.append("file", new Blob([xml], { type: "text/xml" }), "nfe.xml");
  if (payload !== undefined) body.append("payload", JSON.stringify(payload));
  return body;
}

// Invoices whose reading alone refuses them: a quantity that is no entry, a consumer's NFC-e, a key that does not check.
const INVOICES_REFUSED_ON_READING: [name: string, xml: string, message: string][] = [
  ["a negative quantity", WITHOUT_DUPLICATAS.replace("<qCom>12.0000</qCom>", "<qCom>-5.0000</qCom>").replace("<vProd>78.00</vProd></prod>", "<vProd>-54.50</vProd></prod>"), "Item 1 da NF-e: a quantidade precisa ser maior que zero."],
  ["a quantity of 0", WITHOUT_DUPLICATAS.replace("<qCom>12.0000</qCom>", "<qCom>0.0000</qCom>"), "Item 1 da NF-e: a quantidade precisa ser maior que zero."],
  ["an NFC-e (model 65)", WITHOUT_DUPLICATAS.replace("<mod>55</mod>", "<mod>65</mod>"), "Este XML é de uma NFC-e (modelo 65), nota de venda ao consumidor: a entrada de estoque aceita só NF-e (modelo 55)."],
  ["an access key whose check digit is wrong", WITHOUT_DUPLICATAS.replaceAll(KEY_WITHOUT, wrongCheckDigit(KEY_WITHOUT)), "A chave de acesso da NF-e é inválida: o dígito verificador não confere."],
];

describe("NF-e XML entry", () => {
  const fx = useStub();
  const product = (id: string) => fx.stub.state.products.find((candidate) => candidate.id === id)!;
  const send = async (session: LoginResponse, path: string, body: FormData, headers: Record<string, string> = {}) => {
    const res = await fx.callAs(session, path, { method: "POST", body, headers });
    return { status: res.status, headers: res.headers, body: (await res.json()) as NfeAnswer };
  };
  const upload = async (session: LoginResponse, xml: string) => send(session, "/inventory/nfe-xml", form(xml));
  const confirm = async (session: LoginResponse, xml: string, payload: unknown, key?: string) =>
    send(session, "/inventory/nfe-xml/confirm", form(xml, payload), key ? { "Idempotency-Key": key } : {});

  it("reads an invoice with duplicatas: costs, links by GTIN, the known supplier and the proposed date", async () => {
    const { status, body } = await upload(await fx.signIn(ADMIN), WITH_DUPLICATAS);
    assert.equal(status, 200);
    assert.deepEqual(
      { nfNumber: body.nfNumber, series: body.series, accessKey: body.accessKey, homologation: body.homologation, supplier: body.supplier, supplierId: body.supplierId, supplierCnpj: body.supplierCnpj, issueDate: body.issueDate, totalValue: body.totalValue },
      { nfNumber: "4521", series: "1", accessKey: KEY_WITH, homologation: false, supplier: "DISTRIBUIDORA CENTRAL LTDA", supplierId: "sup-1", supplierCnpj: "11444777000161", issueDate: "2026-12-10", totalValue: 155.9 },
    );
    assert.ok(body.entryDate >= "2026-12-10");
    const [coffee, batteries, gift] = body.items;
    assert.deepEqual(coffee, {
      id: `${KEY_WITH}-1`, itemNumber: 1, description: "CAFE TORRADO 500G", supplierCode: "000123", ean: "7891000100103", ncm: "09012100", cfop: "5102", quantity: 10, unit: "UN",
      unitPrice: 11, unitCost: 11.6, totalCost: 116, note: null, mappingStatus: "vinculado", linkedProductId: "prod-1", linkedProductName: "Café Torrado 500 g", matchedBy: "ean",
    });
    assert.deepEqual([batteries!.description, batteries!.ean, batteries!.unitCost, batteries!.totalCost, batteries!.mappingStatus, batteries!.linkedProductId], ["PILHA ALCALINA AA C/2 & BLISTER", "", 6.65, 39.9, "novo", null]);
    assert.equal(gift!.mappingStatus, "novo");
    assert.deepEqual(body.installments, [{ number: "001", dueDate: "2027-01-09", amount: 77.95 }, { number: "002", dueDate: "2027-02-08", amount: 77.95 }]);
  });

  it("link, skip, confirm: stock, movements, payables; the same file again is refused; the supplier code links the next invoice", async () => {
    const admin = await fx.signIn(ADMIN);
    const payload = { entryDate: "2026-12-12", items: [{ itemNumber: 1, productId: "prod-1" }, { itemNumber: 2, productId: "prod-4" }, { itemNumber: 3, skip: true }] };
    const booked = await confirm(admin, WITH_DUPLICATAS, payload);
    assert.equal(booked.status, 201);
    assert.deepEqual([product("prod-1").stock, product("prod-4").stock], [50, 31]);
    const movements = (await (await fx.callAs(admin, "/inventory/movements?type=entrada")).json()) as { data: Json[] };
    assert.deepEqual(
      movements.data.map((row) => [row.productId, row.quantity, row.cost, row.nfNumber, row.supplier]).sort(),
      [["prod-1", 10, 11.6, "4521", "Distribuidora Central"], ["prod-4", 6, 6.65, "4521", "Distribuidora Central"]],
    );
    assert.deepEqual(allPurchasePayables(fx.stub.state).map((payable) => [payable.supplierId, payable.amount, payable.dueDate]), [["sup-1", 77.95, "2027-01-09"], ["sup-1", 77.95, "2027-02-08"]]);

    const again = await upload(admin, WITH_DUPLICATAS);
    assert.deepEqual([again.status, again.body.message], [409, "Esta NF-e já foi importada."]);
    assert.equal((await confirm(admin, WITH_DUPLICATAS, payload)).status, 409);

    // The same supplier's next invoice: the code linked by hand now links by itself.
    const next = WITH_DUPLICATAS.replaceAll(KEY_WITH, keyNumbered(KEY_WITH, "000004522"));
    const proposal = await upload(admin, next);
    assert.deepEqual([proposal.body.items[1]!.mappingStatus, proposal.body.items[1]!.linkedProductId, proposal.body.items[1]!.matchedBy], ["vinculado", "prod-4", "codigo_fornecedor"]);
  });

  it("the duplicatas become the supplier's payable title in finance, counted in the entry month, listed and settled there", async () => {
    const admin = await fx.signIn(ADMIN);
    const json = async (path: string, init: RequestInit = {}) => {
      const res = await fx.callAs(admin, path, { ...init, headers: { "Content-Type": "application/json" } });
      return { status: res.status, body: res.status === 204 ? null : ((await res.json()) as Json) };
    };
    assert.equal((await json("/finance/setup", { method: "POST", body: JSON.stringify({ openingBalance: 0, backfillSales: false }) })).status, 204);
    const payload = { entryDate: "2026-12-12", items: [{ itemNumber: 1, productId: "prod-1" }, { itemNumber: 2, skip: true }, { itemNumber: 3, skip: true }] };
    const booked = await confirm(admin, WITH_DUPLICATAS, payload);
    assert.equal(booked.status, 201);
    const title = fx.stub.state.finance.titles.find((candidate) => candidate.purchaseId === booked.body.id)!;
    assert.deepEqual([title.direction, title.supplierId, title.categoryId, title.date, title.documentType], ["payable", "sup-1", "cat-out-suppliers", "2026-12-12", "nota_fiscal"]);
    const rows = (await json("/finance/installments?direction=payable")).body as { total: number; data: Json[] };
    assert.deepEqual(
      rows.data.map((row) => [row.description, row.partyName, row.number, row.installmentCount, row.dueDate, row.amount]),
      [["NF-e 4521 — Distribuidora Central", "Distribuidora Central", 1, 2, "2027-01-09", 77.95], ["NF-e 4521 — Distribuidora Central", "Distribuidora Central", 2, 2, "2027-02-08", 77.95]],
    );
    assert.deepEqual((booked.body.payables as Json[]).map((payable) => payable.id), rows.data.map((row) => row.id));
    const settled = await json("/finance/settlements", { method: "POST", body: JSON.stringify({ cashAccountId: "acc-banco", settledAt: shopToday(), allocations: [{ installmentId: rows.data[0]!.id, amount: 77.95 }] }) });
    assert.equal(settled.status, 201);
    const pending = (await json("/finance/installments?direction=payable&pending=true")).body as { data: Json[] };
    assert.deepEqual(pending.data.map((row) => row.number), [2]);
  });

  it("an invoice without duplicatas from a new supplier: one payable of the total due on the issue date, the supplier created", async () => {
    const admin = await fx.signIn(ADMIN);
    const { body } = await upload(admin, WITHOUT_DUPLICATAS);
    assert.deepEqual([body.homologation, body.supplierId, body.installments], [true, null, []]);
    assert.equal((await confirm(admin, WITHOUT_DUPLICATAS, { entryDate: body.entryDate, items: [{ itemNumber: 1, productId: body.items[0]!.linkedProductId }] })).status, 201);
    const supplier = fx.stub.state.purchasing.suppliers.find((candidate) => candidate.document === "12345678000195");
    assert.equal(supplier?.name, "ENERGIA PILHAS COMERCIO LTDA");
    assert.deepEqual(allPurchasePayables(fx.stub.state).map((payable) => [payable.supplierId, payable.amount, payable.dueDate, payable.installments]), [[supplier!.id, 78, "2026-12-10", 1]]);
    assert.equal(product("prod-4").stock, 37);
  });

  it("a retried confirmation with the same key books the invoice once", async () => {
    const admin = await fx.signIn(ADMIN);
    const payload = { entryDate: "2026-12-15", items: [{ itemNumber: 1, productId: "prod-4" }] };
    const first = await confirm(admin, WITHOUT_DUPLICATAS, payload, "nfe-1");
    const retry = await confirm(admin, WITHOUT_DUPLICATAS, payload, "nfe-1");
    assert.deepEqual([first.status, retry.status, retry.headers.get("Idempotent-Replayed")], [201, 201, "true"]);
    assert.equal(product("prod-4").stock, 37);
    assert.equal(allPurchasePayables(fx.stub.state).length, 1);
  });

  describe("refusals book nothing", () => {
    const cases: [string, string, unknown, number, string][] = [
      ["an empty entry date", WITH_DUPLICATAS, { entryDate: "", items: [] }, 422, "Informe a data de entrada."],
      ["an entry date before the issue", WITH_DUPLICATAS, { entryDate: "2026-12-09", items: [{ itemNumber: 1, productId: "prod-1" }, { itemNumber: 2, skip: true }, { itemNumber: 3, skip: true }] }, 422, "A data de entrada não pode ser anterior à emissão."],
      ["every item skipped", WITHOUT_DUPLICATAS, { entryDate: "2026-12-15", items: [{ itemNumber: 1, skip: true }] }, 422, "Escolha o produto de pelo menos um item da nota."],
      ["an item left undecided", WITH_DUPLICATAS, { entryDate: "2026-12-15", items: [{ itemNumber: 1, productId: "prod-1" }] }, 422, "Informe, na ordem da nota, o produto de cada item ou que ele não entra no estoque."],
      ["a service as the product", WITHOUT_DUPLICATAS, { entryDate: "2026-12-15", items: [{ itemNumber: 1, productId: "prod-6" }] }, 422, '"Entrega em domicílio" não controla estoque.'],
      ["an invoice for another CNPJ", WITHOUT_DUPLICATAS.replaceAll("11222333000181", "11444777000161"), { entryDate: "2026-12-15", items: [{ itemNumber: 1, productId: "prod-4" }] }, 422, "Esta NF-e não foi emitida para o CNPJ da loja."],
      ["an unsigned invoice", WITHOUT_DUPLICATAS.replace(/<Signature[\s\S]*<\/Signature>/, ""), { entryDate: "2026-12-15", items: [{ itemNumber: 1, productId: "prod-4" }] }, 422, "A NF-e não está assinada."],
      ["an older layout", WITHOUT_DUPLICATAS.replace('Id="NFe35261212345678000195550020000000881556677887" versao="4.00"', 'Id="NFe35261212345678000195550020000000881556677887" versao="3.10"'), { entryDate: "2026-12-15", items: [] }, 422, "Só é aceita NF-e da versão 4.00."],
      [
        "a document type declaration (entities are never expanded)",
        WITHOUT_DUPLICATAS.replace('<?xml version="1.0" encoding="UTF-8"?>', '<?xml version="1.0"?><!DOCTYPE nfeProc [<!ENTITY x SYSTEM "file:///etc/passwd">]>').replace("PILHA ALCALINA AA PAR", "&x;"),
        { entryDate: "2026-12-15", items: [{ itemNumber: 1, productId: "prod-4" }] },
        422,
        "O arquivo não é um XML de NF-e válido.",
      ],
      ["not XML at all", "isto não é xml", { entryDate: "2026-12-15", items: [] }, 422, "O arquivo não é um XML de NF-e válido."],
      ...INVOICES_REFUSED_ON_READING.map(([name, xml, message]): [string, string, unknown, number, string] => [name, xml, { entryDate: "2026-12-15", items: [{ itemNumber: 1, productId: "prod-4" }] }, 422, message]),
    ];
    for (const [name, xml, payload, status, message] of cases) {
      it(name, async () => {
        const res = await confirm(await fx.signIn(ADMIN), xml, payload);
        assert.deepEqual([res.status, res.body.message], [status, message]);
        assert.deepEqual([fx.stub.state.stockMovements.length, allPurchasePayables(fx.stub.state).length, fx.stub.state.nfe.imports.length], [0, 0, 0]);
      });
    }

    for (const [name, xml, message] of INVOICES_REFUSED_ON_READING) {
      it(`the upload already refuses ${name}`, async () => {
        const res = await upload(await fx.signIn(ADMIN), xml);
        assert.deepEqual([res.status, res.body.message], [422, message]);
      });
    }

    it("the upload without a file part", async () => {
      const res = await send(await fx.signIn(ADMIN), "/inventory/nfe-xml", new FormData());
      assert.deepEqual([res.status, res.body.message], [422, "Envie o arquivo XML da NF-e."]);
    });
  });
});
