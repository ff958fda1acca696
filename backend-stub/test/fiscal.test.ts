import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { ADMIN, CASHIER, MANAGER, useStub } from "./support.js";

const fx = useStub();

const send = (method: string, body: unknown): RequestInit => ({ method, headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });
const NATURE = { description: "Remessa para conserto", cfopInternal: "5.915", cfopInterstate: "6915", csosn: "400", cst: null, purpose: "normal", useProductTax: false };
const ISSUER = { cnpj: "11444777000161", ie: null, crt: 3, legalName: "Filial Rio Ltda", tradeName: null, uf: "RJ", ibgeCityCode: "3304557" };

async function messageOf(answer: Response): Promise<[number, string]> {
  return [answer.status, ((await answer.json()) as { message: string }).message];
}

describe("operation natures", () => {
  it("a manager creates and edits a nature; a cashier reads them but may not change them", async () => {
    const manager = await fx.signIn(MANAGER);
    const cashier = await fx.signIn(CASHIER);
    assert.equal((await fx.callAs(cashier, "/fiscal/operation-natures", send("POST", NATURE))).status, 403);
    const created = await fx.callAs(manager, "/fiscal/operation-natures", send("POST", NATURE));
    assert.equal(created.status, 201);
    const { id } = (await created.json()) as { id: string };
    assert.equal((await fx.callAs(manager, `/fiscal/operation-natures/${id}`, send("PATCH", { ...NATURE, cst: "41" }))).status, 200);
    const list = (await (await fx.callAs(cashier, "/fiscal/operation-natures")).json()) as { id: string; cst: string | null; cfopInternal: string; usedByNfce: boolean }[];
    assert.deepEqual(list.map((n) => [n.cfopInternal, n.cst, n.usedByNfce]), [["5102", null, true], ["5.915", "41", false]]);
    assert.equal((await fx.callAs(manager, "/fiscal/operation-natures/nenhuma", send("PATCH", NATURE))).status, 404);
  });

  it("refuses the CFOP, CSOSN and CST rules with the form's texts", async () => {
    const manager = await fx.signIn(MANAGER);
    const cases: [Record<string, unknown>, string][] = [
      [{ description: "  " }, "Informe a descrição"],
      [{ description: "x".repeat(61) }, "Descrição: no máximo 60 caracteres"],
      [{ cfopInternal: "51020" }, "CFOP dentro do estado: 4 dígitos, como 5.102"],
      [{ cfopInternal: "6102" }, "CFOP dentro do estado começa com 5 (saída) ou 1 (entrada)"],
      [{ cfopInterstate: "5102" }, "CFOP fora do estado começa com 6 (saída) ou 2 (entrada)"],
      [{ cfopInternal: "5102", cfopInterstate: "2102" }, "Os dois CFOP precisam ser da mesma direção: 5 com 6, ou 1 com 2"],
      [{ csosn: "12" }, "CSOSN tem 3 dígitos"],
      [{ cst: "0" }, "CST tem 2 ou 3 dígitos"],
      [{ purpose: "venda" }, "Finalidade inválida"],
    ];
    for (const [change, message] of cases) {
      assert.deepEqual(await messageOf(await fx.callAs(manager, "/fiscal/operation-natures", send("POST", { ...NATURE, ...change }))), [422, message], message);
    }
    assert.equal((await fx.callAs(manager, "/fiscal/operation-natures", send("POST", { ...NATURE, cfopInternal: "1202", cfopInterstate: "2.202" }))).status, 201);
  });

  it("the NFC-e nature: only one that the NFC-e accepts, and it stays acceptable", async () => {
    const manager = await fx.signIn(MANAGER);
    const create = async (body: Record<string, unknown>) => ((await (await fx.callAs(manager, "/fiscal/operation-natures", send("POST", { ...NATURE, ...body }))).json()) as { id: string }).id;
    const returns = await create({ purpose: "devolucao" });
    const own101 = await create({ csosn: "101", useProductTax: true });
    assert.deepEqual(await messageOf(await fx.callAs(manager, "/fiscal/operation-natures/nfce", send("PUT", { natureId: returns }))), [422, "A NFC-e só aceita finalidade normal"]);
    assert.equal((await fx.callAs(manager, "/fiscal/operation-natures/nfce", send("PUT", { natureId: own101 }))).status, 200);
    const list = (await (await fx.callAs(manager, "/fiscal/operation-natures")).json()) as { id: string; usedByNfce: boolean }[];
    assert.deepEqual(list.filter((n) => n.usedByNfce).map((n) => n.id), [own101]);
    assert.deepEqual(
      await messageOf(await fx.callAs(manager, `/fiscal/operation-natures/${own101}`, send("PATCH", { useProductTax: false }))),
      [422, "A NFC-e só aceita CSOSN 102, 103, 300, 400, 500"],
    );
  });
});

describe("NF-e issuers", () => {
  it("lists the company's issuer; a manager adds a branch, edits it without its CNPJ; a cashier is refused", async () => {
    const manager = await fx.signIn(MANAGER);
    assert.equal((await fx.callAs(await fx.signIn(CASHIER), "/fiscal/issuers")).status, 403);
    const created = await fx.callAs(manager, "/fiscal/issuers", send("POST", ISSUER));
    assert.equal(created.status, 201);
    const { id } = (await created.json()) as { id: string };
    assert.equal((await fx.callAs(manager, "/fiscal/issuers", send("POST", ISSUER))).status, 409);
    assert.deepEqual(await messageOf(await fx.callAs(manager, `/fiscal/issuers/${id}`, send("PATCH", { cnpj: "11222333000181" }))), [422, "Outro CNPJ é outro emitente"]);
    assert.equal((await fx.callAs(manager, `/fiscal/issuers/${id}`, send("PATCH", { ...ISSUER, cnpj: undefined, active: false }))).status, 200);
    const list = (await (await fx.callAs(manager, "/fiscal/issuers")).json()) as { cnpj: string; systemKey: string | null; active: boolean; uf: string }[];
    assert.deepEqual(list.map((i) => [i.cnpj, i.systemKey, i.uf, i.active]), [["11222333000181", "company", "SP", true], ["11444777000161", null, "RJ", false]]);
  });

  it("the company's issuer follows the company tab, and refuses edits of what it mirrors", async () => {
    const admin = await fx.signIn(ADMIN);
    // The book exists (with the seed's company) before the company tab changes.
    assert.equal((await fx.callAs(admin, "/fiscal/issuers")).status, 200);
    const changed = await fx.callAs(admin, "/settings/company", send("PATCH", { name: "Loja Nova Ltda", cnpj: "11444777000161" }));
    assert.equal(changed.status, 200, await changed.text());
    const list = (await (await fx.callAs(admin, "/fiscal/issuers")).json()) as { id: string; legalName: string; cnpj: string; systemKey: string | null }[];
    const mirror = list.find((issuer) => issuer.systemKey === "company")!;
    assert.deepEqual([mirror.legalName, mirror.cnpj], ["Loja Nova Ltda", "11444777000161"]);
    assert.deepEqual(await messageOf(await fx.callAs(admin, `/fiscal/issuers/${mirror.id}`, send("PATCH", { legalName: "Outro Nome" }))), [422, "Este emitente segue os dados da empresa: mude-os na aba Empresa."]);
    assert.equal((await fx.callAs(admin, `/fiscal/issuers/${mirror.id}`, send("PATCH", { active: false }))).status, 200);
  });

  it("takes a CNPJ with letters in its first twelve positions", async () => {
    const manager = await fx.signIn(MANAGER);
    assert.equal((await fx.callAs(manager, "/fiscal/issuers", send("POST", { ...ISSUER, cnpj: "12ABC34501DE35" }))).status, 201);
  });

  it("refuses a CNPJ, CRT, name, state or city code that does not hold", async () => {
    const manager = await fx.signIn(MANAGER);
    const cases: [Record<string, unknown>, string][] = [
      [{ cnpj: "11444777000162" }, "CNPJ inválido."],
      [{ cnpj: "12ABC34501DE36" }, "CNPJ inválido."],
      [{ cnpj: "12abc34501de35" }, "CNPJ inválido."],
      [{ crt: 5 }, "CRT deve ser de 1 a 4."],
      [{ legalName: " " }, "Informe a razão social."],
      [{ uf: "XX" }, "UF inválida."],
      [{ uf: "SP", ibgeCityCode: "3304557" }, "Código IBGE do município deve ter 7 dígitos e começar pelo código da UF."],
      [{ ibgeCityCode: "330455" }, "Código IBGE do município deve ter 7 dígitos e começar pelo código da UF."],
    ];
    for (const [change, message] of cases) {
      assert.deepEqual(await messageOf(await fx.callAs(manager, "/fiscal/issuers", send("POST", { ...ISSUER, ...change }))), [422, message], message);
    }
  });
});

describe("skipped NFC-e numbers", () => {
  const REASON = "número pulado por rejeição da nota";

  it("lists the rejected sale's number as a gap, and an inutilised range leaves the list", async () => {
    const manager = await fx.signIn(MANAGER);
    const gaps = await (await fx.callAs(manager, "/fiscal/nfce/gaps")).json();
    assert.deepEqual(gaps, { series: 1, environment: 2, nextNumber: 105, gaps: [{ from: 103, to: 103, sales: [{ id: "sale-1004", number: 103, status: "rejeitada" }] }], truncated: false });
    const sent = await fx.callAs(manager, "/fiscal/nfce/inutilizations", send("POST", { series: 1, from: 103, to: 103, reason: REASON }));
    assert.equal(sent.status, 201);
    assert.deepEqual(((await (await fx.callAs(manager, "/fiscal/nfce/gaps")).json()) as { gaps: unknown[] }).gaps, []);
    const requests = (await (await fx.callAs(manager, "/fiscal/nfce/inutilizations")).json()) as { numberFrom: number; numberTo: number; statusCode: string; protocol: string }[];
    assert.deepEqual(requests.map((r) => [r.numberFrom, r.numberTo, r.statusCode]), [[103, 103, "102"]]);
  });

  it("holds a request to one gap, a valid range and a justification, and to managers", async () => {
    const manager = await fx.signIn(MANAGER);
    const cases: [Record<string, unknown>, string][] = [
      [{ from: 101, to: 103 }, "A faixa precisa estar dentro de uma faixa de números pulados."],
      [{ from: 103, to: 104 }, "A faixa precisa estar dentro de uma faixa de números pulados."],
      [{ from: 0, to: 103 }, "Informe a faixa: o primeiro número precisa ser menor ou igual ao último."],
      [{ from: 104, to: 103 }, "Informe a faixa: o primeiro número precisa ser menor ou igual ao último."],
      [{ reason: "  curta demais  " }, "A justificativa precisa ter de 15 a 255 letras."],
      [{ series: 2 }, "Série diferente da série da NFC-e da loja."],
    ];
    for (const [change, message] of cases) {
      const body = { series: 1, from: 103, to: 103, reason: REASON, ...change };
      assert.deepEqual(await messageOf(await fx.callAs(manager, "/fiscal/nfce/inutilizations", send("POST", body))), [422, message], message);
    }
    const cashier = await fx.signIn(CASHIER);
    assert.equal((await fx.callAs(cashier, "/fiscal/nfce/inutilizations", send("POST", { series: 1, from: 103, to: 103, reason: REASON }))).status, 403);
    assert.equal((await fx.callAs(cashier, "/fiscal/nfce/gaps")).status, 403);
  });
});

describe("note numbering", () => {
  const company = async () => (await (await fx.callAs(await fx.signIn(MANAGER), "/settings/company")).json()) as { nfceNumber: number; nfseNextNumber: number };
  const saleWithNfce = async () => {
    const sale = { items: [{ productId: "prod-1", quantity: 1, unitPrice: 18.9 }], payments: [{ method: "dinheiro", amount: 18.9 }], discount: 0, emitNFCe: true };
    const answer = (await (await fx.callAs(await fx.signIn(MANAGER), "/sales", send("POST", sale))).json()) as { sale: { nfceSeries: number; nfceNumber: number }; nfceKey: string };
    return { series: answer.sale.nfceSeries, number: answer.sale.nfceNumber, keySeries: answer.nfceKey.slice(22, 25) };
  };

  it("the next NFC-e number follows the notes issued in the saved series, and new notes are issued in it", async () => {
    const manager = await fx.signIn(MANAGER);
    assert.equal((await company()).nfceNumber, 105);
    assert.deepEqual(await saleWithNfce(), { series: 1, number: 105, keySeries: "001" });
    assert.equal((await company()).nfceNumber, 106);

    const changed = (await (await fx.callAs(manager, "/settings/company", send("PATCH", { nfceSeries: 2 }))).json()) as { nfceNumber: number };
    assert.equal(changed.nfceNumber, 1, "a new series starts at 1");
    assert.deepEqual(await saleWithNfce(), { series: 2, number: 1, keySeries: "002" });
    assert.deepEqual(await saleWithNfce(), { series: 2, number: 2, keySeries: "002" });
    const gaps = (await (await fx.callAs(manager, "/fiscal/nfce/gaps")).json()) as { series: number; nextNumber: number; gaps: unknown[] };
    assert.deepEqual([gaps.series, gaps.nextNumber, gaps.gaps], [2, 3, []]);
    const inSeries1 = { series: 1, from: 103, to: 103, reason: "número pulado por rejeição da nota" };
    assert.deepEqual(await messageOf(await fx.callAs(manager, "/fiscal/nfce/inutilizations", send("POST", inSeries1))), [422, "Série diferente da série da NFC-e da loja."]);

    await fx.callAs(manager, "/settings/company", send("PATCH", { nfceSeries: 1 }));
    assert.equal((await company()).nfceNumber, 106, "the old series goes on where it stopped");
  });

  it("the next NFS-e number follows the invoices of the saved series, and new invoices are issued in it", async () => {
    const manager = await fx.signIn(MANAGER);
    const invoice = async () => {
      const sale = { items: [{ productId: "prod-6", quantity: 1, unitPrice: 8 }], payments: [{ method: "pix", amount: 8 }], discount: 0, emitNFCe: false };
      const saleId = ((await (await fx.callAs(manager, "/sales", send("POST", sale))).json()) as { sale: { id: string } }).sale.id;
      const issued = await fx.callAs(manager, `/sales/${saleId}/nfse`, send("POST", { description: "Entrega", issWithheld: false, competence: "2025-06-02" }));
      const { number, series } = (await issued.json()) as { number: number; series: string };
      return [number, series];
    };
    const first = (await company()).nfseNextNumber;
    assert.deepEqual(await invoice(), [first, "1"]);
    assert.equal((await company()).nfseNextNumber, first + 1);
    const changed = (await (await fx.callAs(manager, "/settings/company", send("PATCH", { nfseSeries: "77" }))).json()) as { nfseNextNumber: number };
    assert.equal(changed.nfseNextNumber, 1);
    assert.deepEqual(await invoice(), [1, "77"]);
    assert.equal((await company()).nfseNextNumber, 2);
  });
});
