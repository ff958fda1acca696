import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { shopDayPlus } from "../src/shop-day.js";
import type { StubSiteBoleto } from "../src/billing/records.js";
import { ADMIN, CASHIER, MANAGER, useStub } from "./support.js";

const BASE = "/complementary-billing/two-parts";

describe("two-part calculations", () => {
  const fx = useStub();
  const state = () => fx.stub.state;

  const send = async (session: LoginResponse, method: string, path: string, body?: unknown, headers: Record<string, string> = {}) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json", ...headers }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, headers: res.headers, body: text === "" ? null : JSON.parse(text) };
  };
  const saved = async (session: LoginResponse, body: unknown) => {
    const answer = await send(session, "POST", BASE, body);
    assert.equal(answer.status, 201, JSON.stringify(answer.body));
    return answer.body;
  };

  it("simulates from a percentage (halves up, to the centavo) or from the authorised NF, IPI included", async () => {
    const manager = await fx.signIn(MANAGER);
    const quarter = (await send(manager, "POST", `${BASE}/simulate`, { source: "pedido", number: "2070", factorPercent: 12.5 })).body;
    assert.deepEqual(quarter.lines, [{ code: "CAD-10", quantity: 4, unitPrice: 250, nfUnitPrice: 31.25, nfTotal: 125 }]);
    assert.deepEqual([quarter.orderTotal, quarter.nfPart, quarter.ipi, quarter.balance, quarter.factorPercent, quarter.invoiceNumber, quarter.issues], [1000, 125, null, 875, 12.5, null, []]);

    const halves = (await send(manager, "POST", `${BASE}/simulate`, { source: "proposta", number: "512", factorPercent: 33.33 })).body;
    assert.equal(halves.lines[0].nfUnitPrice, 83.33, "250 × 33,33 % = 83,325 rounds up");

    const invoiced = (await send(manager, "POST", `${BASE}/simulate`, { source: "nota", number: "2069" })).body;
    assert.deepEqual([invoiced.orderTotal, invoiced.nfPart, invoiced.ipi, invoiced.balance, invoiced.factorPercent, invoiced.invoiceNumber], [6200, 1953, 93, 4340, null, "1234"]);
    const warned = (await send(manager, "POST", `${BASE}/simulate`, { source: "pedido", number: "2069", factorPercent: 30 })).body;
    assert.deepEqual([warned.invoiceNumber, warned.issues.map((issue: { code: string; severity: string }) => [issue.code, issue.severity])], ["1234", [["has_invoice", "warning"]]]);

    const refusals: [unknown, number, string][] = [
      [{ source: "pedido", number: "2070", factorPercent: 0 }, 422, "A porcentagem que vai na nota deve ser maior que 0 e no máximo 100, com até 2 casas decimais."],
      [{ source: "pedido", number: "2070", factorPercent: 120 }, 422, "A porcentagem que vai na nota deve ser maior que 0 e no máximo 100, com até 2 casas decimais."],
      [{ source: "pedido", number: "2070", factorPercent: 12.345 }, 422, "A porcentagem que vai na nota deve ser maior que 0 e no máximo 100, com até 2 casas decimais."],
      [{ source: "pedido", number: "2070", factorPercent: "25" }, 422, "A porcentagem que vai na nota deve ser maior que 0 e no máximo 100, com até 2 casas decimais."],
      [{ source: "pedido", number: "2070" }, 422, "A porcentagem que vai na nota deve ser maior que 0 e no máximo 100, com até 2 casas decimais."],
      [{ source: "nota", number: "2069", factorPercent: 30 }, 422, "Com a nota emitida os valores vêm da nota: não envie a porcentagem."],
      [{ source: "nota", number: "2070" }, 422, "O pedido 2070 não tem NF autorizada no Bling."],
      [{ source: "orcamento", number: "2070" }, 422, "Origem inválida: use pedido, proposta ou nota."],
      [{ source: "pedido", number: "20-70", factorPercent: 10 }, 400, "Número do pedido inválido: use só dígitos."],
      [{ source: "pedido", number: "9999", factorPercent: 10 }, 404, "Pedido 9999 não encontrado no Bling."],
      [{ source: "proposta", number: "9", factorPercent: 10 }, 404, "Proposta 9 não encontrada no Bling."],
    ];
    for (const [body, status, message] of refusals) {
      const answer = await send(manager, "POST", `${BASE}/simulate`, body);
      assert.deepEqual([answer.status, answer.body.message], [status, message], JSON.stringify(body));
    }
    assert.equal((await send(await fx.signIn(CASHIER), "POST", `${BASE}/simulate`, { source: "nota", number: "2069" })).status, 403);
    state().erp.connections[0]!.connected = false;
    assert.equal((await send(manager, "POST", `${BASE}/simulate`, { source: "nota", number: "2069" })).status, 409);
  });

  it("keeps a calculation unless a divergence other than a price one blocks; lists it by its filters, 20 a page", async () => {
    const manager = await fx.signIn(MANAGER);
    const blocked = await send(manager, "POST", BASE, { source: "nota", number: "2074" });
    assert.deepEqual([blocked.status, blocked.body.message], [422, "Resolva as divergências em vermelho no Bling antes de salvar e cobrar."]);
    const priced = await saved(manager, { source: "nota", number: "2073", note: "  " });
    assert.deepEqual([priced.notes, priced.sellerName, priced.createdByName, priced.nfStatus, priced.balanceStatus], [[], "Carla Souza", "Gabriel Lima", "a_cobrar", "a_cobrar"]);
    const noted = await saved(manager, { source: "pedido", number: "2070", factorPercent: 25, note: " sinal em Pix " });
    assert.deepEqual([noted.notes.map((note: { text: string }) => note.text), "nfDueDates" in noted], [["sinal em Pix"], false]);
    const invoiced = await saved(manager, { source: "nota", number: "2069" });
    assert.deepEqual(invoiced.nfDueDates.map((row: { amount: number }) => row.amount), [976.5, 976.5]);

    const list = async (query: string) => (await send(manager, "GET", `${BASE}${query}`)).body;
    const numbers = (page: { data: { sourceNumber: string }[] }) => page.data.map((row) => row.sourceNumber);
    assert.deepEqual(numbers(await list("")), ["2069", "2070", "2073"]);
    assert.deepEqual(numbers(await list("?search=pao%20quente")), ["2069", "2073"]);
    assert.deepEqual(numbers(await list("?search=529.982")), ["2070"]);
    assert.deepEqual(numbers(await list("?seller=rui")), ["2070"]);
    assert.deepEqual(numbers(await list("?minTotal=300&maxTotal=1000")), ["2070", "2073"]);
    const tomorrow = new Date(Date.now() + 86_400_000).toISOString();
    assert.deepEqual([(await list(`?from=${encodeURIComponent(tomorrow)}`)).total, (await list(`?to=${encodeURIComponent(tomorrow)}&perPage=1&page=2`)).data.length], [0, 1]);
    for (const query of ["?minTotal=1,5", "?from=2025-02-30T00:00:00Z", "?page=0"]) assert.equal((await send(manager, "GET", `${BASE}${query}`)).status, 400, query);

    assert.deepEqual((await send(manager, "GET", `${BASE}/nope`)).body.message, "Cálculo não encontrado.");
    const note = await send(manager, "POST", `${BASE}/${encodeURIComponent(priced.id)}/notes`, { text: " ligar na sexta\nsem falta " });
    assert.deepEqual([note.status, note.body.text, note.body.authorName], [201, "ligar na sexta\nsem falta", "Gabriel Lima"]);
    assert.equal((await send(manager, "POST", `${BASE}/${priced.id}/notes`, { text: "  " })).body.message, "Escreva a anotação.");
    assert.equal((await send(manager, "GET", `${BASE}/${priced.id}`)).body.notes.length, 1);
  });

  it("charges a part by boletos once under its key; a charged part is not charged again; the plan is checked like the bank's", async () => {
    const admin = await fx.signIn(ADMIN);
    const calculation = await saved(admin, { source: "nota", number: "2069" });
    const path = `${BASE}/${calculation.id}/charges`;
    const plan = [{ dueDate: shopDayPlus(25), amount: 976.5 }, { dueDate: shopDayPlus(55), amount: 976.5 }];
    const body = { part: "nf", method: "boleto", categoryId: "cat-in-sales", installmentPlan: plan };

    const refusals: [unknown, number, string][] = [
      [{ ...body, part: "tudo" }, 422, "Parte inválida: use nf ou saldo."],
      [{ ...body, method: "cartao" }, 422, "Forma de cobrança inválida: use pix ou boleto."],
      [{ ...body, fiscalDocument: "NFS-e 1" }, 422, "A parte da NF não leva documento fiscal."],
      [{ ...body, categoryId: "cat-in" }, 422, "Escolha uma categoria, não um grupo."],
      [{ ...body, categoryId: "cat-out-rent" }, 422, "Esta categoria é de saída."],
      [{ ...body, installmentPlan: [plan[0]] }, 422, "As parcelas vão de 2 a 60."],
      [{ ...body, installmentPlan: [plan[1], plan[0]] }, 422, "Parcela 2: vence antes ou no mesmo dia da anterior."],
      [{ ...body, installmentPlan: [{ dueDate: shopDayPlus(-1), amount: 976.5 }, plan[1]] }, 422, "Parcela 1: o banco não registra boleto vencido."],
      [{ ...body, installmentPlan: [plan[0], { ...plan[1], amount: 976.49 }] }, 422, "A soma das parcelas difere do valor da parte."],
      [{ ...body, installmentPlan: [plan[0], { ...plan[1], dueDate: "2099-02-30" }] }, 422, "Parcela 2: data inválida."],
      [{ ...body, installmentPlan: undefined }, 422, "Informe o vencimento ou as parcelas."],
      [{ ...body, dueDate: shopDayPlus(1) }, 422, "Informe o vencimento ou as parcelas, não os dois."],
      [{ ...body, installmentPlan: undefined, dueDate: shopDayPlus(-1) }, 422, "Vencimento: o banco não registra boleto vencido."],
      [{ ...body, part: "saldo", installmentPlan: undefined, dueDate: shopDayPlus(1), fiscalDocument: " NF " }, 422, "Informe o documento fiscal que cobre o saldo."],
    ];
    for (const [refused, status, message] of refusals) {
      const answer = await send(admin, "POST", path, refused);
      assert.deepEqual([answer.status, answer.body.message], [status, message], JSON.stringify(refused));
    }
    const titlesBefore = state().finance.titles.length;

    const key = { "Idempotency-Key": "two-part-1" };
    const first = await send(admin, "POST", path, body, key);
    assert.equal(first.status, 201, JSON.stringify(first.body));
    assert.deepEqual(first.body.boletos.map((outcome: { number: number; outcome: string }) => [outcome.number, outcome.outcome]), [[1, "emitido"], [2, "emitido"]]);
    assert.deepEqual([first.body.calculation.nfStatus, first.body.calculation.nfMethod, "share" in first.body], ["cobrada", "boleto", false]);
    const retry = await send(admin, "POST", path, body, key);
    assert.deepEqual([retry.headers.get("Idempotent-Replayed"), retry.body.titleId], ["true", first.body.titleId]);
    assert.equal(state().finance.titles.length, titlesBefore + 1);
    const title = state().finance.titles.find((candidate) => candidate.id === first.body.titleId)!;
    assert.deepEqual([title.customerId, title.description, title.direction], ["cust-3", "Pedido 2069 · parte da NF", "receivable"]);
    assert.equal(state().billing.charges.filter((charge) => charge.titleId === title.id).length, 2);

    const again = await send(admin, "POST", path, body, { "Idempotency-Key": "two-part-2" });
    assert.deepEqual([again.status, again.body.message], [409, "Esta parte já foi cobrada."]);
  });

  it("charges the balance by Pix with the store's key: the public page reads it as a Pix charge, and the order's account deducts it", async () => {
    const admin = await fx.signIn(ADMIN);
    const calculation = await saved(admin, { source: "nota", number: "2069" });
    const body = { part: "saldo", method: "pix", categoryId: "cat-in-services", dueDate: shopDayPlus(3), fiscalDocument: " NFS-e 77 " };
    const path = `${BASE}/${calculation.id}/charges`;
    const keyless = await send(admin, "POST", path, body);
    assert.deepEqual([keyless.status, keyless.body.message], [422, "A loja não tem chave Pix cadastrada."]);

    state().stores.find((store) => store.id === "store-1")!.company!.pixKey = "pix@loja.test";
    const charged = await send(admin, "POST", path, body);
    assert.equal(charged.status, 201, JSON.stringify(charged.body));
    assert.deepEqual([charged.body.boletos, charged.body.share.customerName, charged.body.calculation.balanceFiscalDocument, charged.body.calculation.balanceMethod], [[], "Padaria Pão Quente Ltda", "NFS-e 77", "pix"]);

    const page = await fx.call(`/billing/public/${encodeURIComponent(charged.body.share.token)}`);
    const link = (await page.json()) as { kind: string; customerName: string; hasPdf: boolean; items: { amount: number; status: string; pixCopiaECola: string }[] };
    assert.deepEqual([link.kind, link.customerName, link.hasPdf, link.items.length, link.items[0]!.amount, link.items[0]!.status], ["pix", "Padaria Pão Quente Ltda", false, 1, 4340, "registrado"]);
    assert.match(link.items[0]!.pixCopiaECola, /br\.gov\.bcb\.pix0113pix@loja\.test.*54074340\.00/);

    const account = (await send(admin, "GET", "/complementary-billing/invoices/1234")).body.summary;
    assert.deepEqual([account.alreadyCharged, account.tamoroBalance], [4340, 0]);
  });

  describe("the NF part charged by boletos issued on the Banco do Brasil site", () => {
    const PADARIA = "11222333000181";
    const siteBoleto = (number: number, amountCents: number, dueIn: number, extra: Partial<StubSiteBoleto> = {}): StubSiteBoleto => ({
      storeId: "store-1", nossoNumero: `0003128557${String(number).padStart(10, "0")}`, payerName: "Padaria Pão Quente Ltda", payerDocument: PADARIA,
      amountCents, dueDate: shopDayPlus(dueIn), issuedOn: shopDayPlus(-1), status: "registrado", attached: false, ...extra,
    });
    // The part of order 2069 is R$ 1.953,00: 2753 and 2754 cover it with R$ 23,50 more (the NF's IPI, say); 2757 makes it exact.
    const siteFixture = async () => {
      state().billing.accounts.get("store-1")!.provider = "bb";
      state().billing.site.boletos.push(
        siteBoleto(2754, 100000, 55), siteBoleto(2753, 97650, 25), siteBoleto(2757, 97650, 40),
        siteBoleto(2755, 97650, 25, { payerName: "Outra Loja", payerDocument: "52998224725" }),
        siteBoleto(2756, 97650, 25, { status: "baixado" }), siteBoleto(2758, 97650, 25, { dueDate: null, status: "liquidado" }),
      );
      const admin = await fx.signIn(ADMIN);
      return { admin, calculation: await saved(admin, { source: "nota", number: "2069" }) };
    };
    const receivablesOf = () => state().finance.titles.filter((title) => title.description === "Pedido 2069 · parte da NF");

    it("previews what the bank holds under the typed numbers, unknown ones left out, with the payer checked against the customer", async () => {
      const { admin, calculation } = await siteFixture();
      const path = `${BASE}/${encodeURIComponent(calculation.id)}/bb-preview`;
      const preview = await send(admin, "POST", path, { boletos: ["2753", "02754", "2755", "2756", "2758", "9999", "501"] });
      assert.equal(preview.status, 200, JSON.stringify(preview.body));
      assert.deepEqual(preview.body.boletos[0], { nossoNumero: "00031285570000002753", number: "2753", dueDate: shopDayPlus(25), amount: 976.5, payerName: "Padaria Pão Quente Ltda", samePayer: true, status: "registrado" });
      assert.deepEqual(
        preview.body.boletos.map((boleto: { number: string; samePayer: boolean; status: string; dueDate: string | null }) => [boleto.number, boleto.samePayer, boleto.status, boleto.dueDate === null]),
        [["2753", true, "registrado", false], ["2754", true, "registrado", false], ["2755", false, "registrado", false], ["2756", true, "baixado", false], ["2758", true, "liquidado", true], ["501", false, "registrado", false]],
      );
      assert.deepEqual([preview.body.total, preview.body.nfPart, preview.body.gap], [5006, 1953, 3053]);

      const refusals: [string, unknown, number, string][] = [
        [path, { boletos: [] }, 422, "Informe o número do boleto como aparece no site do BB."],
        [path, { boletos: "2753" }, 422, "Informe o número do boleto como aparece no site do BB."],
        [path, { boletos: ["27-53"] }, 422, "Número de boleto inválido: use só dígitos."],
        [path, { boletos: [2753] }, 422, "Número de boleto inválido: use só dígitos."],
        [path, { boletos: ["2753", "02753"] }, 422, "O boleto 2753 foi informado duas vezes."],
        [path, { boletos: Array.from({ length: 61 }, (_, index) => String(index + 1)) }, 422, "Aponte no máximo 60 boletos."],
        [`${BASE}/nope/bb-preview`, { boletos: ["2753"] }, 404, "Cálculo não encontrado."],
      ];
      for (const [target, body, status, message] of refusals) {
        const answer = await send(admin, "POST", target, body);
        assert.deepEqual([answer.status, answer.body.message], [status, message], JSON.stringify(body));
      }
      assert.equal((await send(await fx.signIn(CASHIER), "POST", path, { boletos: ["2753"] })).status, 403);
      state().stores.find((store) => store.id === "store-1")!.features!.find((flag) => flag.featureKey === "complementary_billing")!.enabled = false;
      assert.deepEqual((await send(admin, "POST", path, { boletos: ["2753"] })).body.message, "A cobrança complementar não está habilitada nesta loja.");
    });

    it("only a Banco do Brasil agreement reads the site", async () => {
      const { admin, calculation } = await siteFixture();
      state().billing.accounts.get("store-1")!.provider = "sicoob";
      for (const route of ["bb-preview", "attach-bb"]) {
        const answer = await send(admin, "POST", `${BASE}/${calculation.id}/${route}`, { boletos: ["2753"], categoryId: "cat-in-sales" });
        assert.deepEqual([answer.status, answer.body.message], [409, "A consulta de boletos do site é só do Banco do Brasil."], route);
      }
      assert.deepEqual(receivablesOf(), []);
    });

    it("attaches the slips as the NF part's receivable once, the difference noted; a retry under its key answers the same", async () => {
      const { admin, calculation } = await siteFixture();
      const path = `${BASE}/${calculation.id}/attach-bb`;
      const body = { boletos: ["2754", "2753"], categoryId: "cat-in-sales" };
      const refusals: [unknown, number, string][] = [
        [{ ...body, boletos: ["2753", "2755"] }, 422, "O boleto 2755 é de outro pagador, não de Padaria Pão Quente Ltda."],
        [{ ...body, boletos: ["2753", "2756"] }, 422, "O boleto 2756 foi baixado no banco."],
        [{ ...body, boletos: ["2753", "9999"] }, 404, "Boleto 9999 do site não encontrado ou já apontado."],
        [{ ...body, boletos: [] }, 422, "Informe o número do boleto como aparece no site do BB."],
        [{ ...body, categoryId: "cat-out-rent" }, 422, "Esta categoria é de saída."],
        [{ ...body, categoryId: undefined }, 404, "Categoria não encontrada."],
      ];
      for (const [refused, status, message] of refusals) {
        const answer = await send(admin, "POST", path, refused);
        assert.deepEqual([answer.status, answer.body.message], [status, message], JSON.stringify(refused));
      }
      assert.deepEqual([receivablesOf(), state().billing.site.boletos.filter((boleto) => boleto.attached)], [[], []], "a refusal attaches nothing");
      assert.equal((await send(admin, "POST", `${BASE}/nope/attach-bb`, body)).status, 404);

      const key = { "Idempotency-Key": "site-1" };
      const first = await send(admin, "POST", path, body, key);
      assert.equal(first.status, 201, JSON.stringify(first.body));
      assert.deepEqual([first.body.boletos, first.body.total, first.body.nfPart, first.body.gap], [[{ number: "2753" }, { number: "2754" }], 1976.5, 1953, 23.5]);
      assert.deepEqual([first.body.calculation.nfStatus, first.body.calculation.nfMethod, first.body.calculation.balanceStatus], ["cobrada", "boleto", "a_cobrar"]);
      assert.deepEqual(first.body.calculation.notes.map((note: { text: string; authorName: string }) => [note.text, note.authorName]), [
        ["Parte da NF cobrada pelos boletos do site do BB 2753, 2754: R$ 1.976,50; o calculado era R$ 1.953,00 (diferença de R$ 23,50).", "Ana Souza"],
      ]);
      const replay = await send(admin, "POST", path, body, key);
      assert.deepEqual([replay.status, replay.headers.get("Idempotent-Replayed"), replay.body], [201, "true", first.body]);

      const [title, ...more] = receivablesOf();
      assert.deepEqual(more, [], "one receivable");
      assert.deepEqual([title!.customerId, title!.categoryId, title!.direction], ["cust-3", "cat-in-sales", "receivable"]);
      assert.deepEqual(title!.installments.map((row) => [row.number, row.dueDate, row.amountCents, row.status]), [[1, shopDayPlus(25), 97650, "aberta"], [2, shopDayPlus(55), 100000, "aberta"]]);
      const charges = state().billing.charges.filter((charge) => charge.titleId === title!.id);
      assert.deepEqual(charges.map((charge) => [charge.installmentId, charge.nossoNumero, charge.amountCents]), [
        [title!.installments[0]!.id, "00031285570000002753", 97650], [title!.installments[1]!.id, "00031285570000002754", 100000],
      ]);

      for (const [target, again] of [[path, { ...body, boletos: ["2757"] }], [`${BASE}/${calculation.id}/charges`, { part: "nf", method: "boleto", categoryId: "cat-in-sales", dueDate: shopDayPlus(3) }]] as const) {
        const answer = await send(admin, "POST", target, again, { "Idempotency-Key": "site-2" });
        assert.deepEqual([answer.status, answer.body.message], [409, "Esta parte já foi cobrada."], target);
      }
      assert.equal(receivablesOf().length, 1);
      const after = await send(admin, "POST", `${BASE}/${calculation.id}/bb-preview`, { boletos: ["2753", "2757"] });
      assert.deepEqual(after.body.boletos.map((boleto: { number: string }) => boleto.number), ["2757"], "an attached slip is no longer the site's to point");
    });

    it("a slip without a due date is due today; an exact amount adds no note", async () => {
      const { admin, calculation } = await siteFixture();
      state().billing.site.boletos.push(siteBoleto(2759, 97650, 0, { dueDate: null }));
      const attached = await send(admin, "POST", `${BASE}/${calculation.id}/attach-bb`, { boletos: ["2757", "2759"], categoryId: "cat-in-sales" });
      assert.equal(attached.status, 201, JSON.stringify(attached.body));
      assert.deepEqual([attached.body.gap, attached.body.calculation.notes, attached.body.boletos], [0, [], [{ number: "2759" }, { number: "2757" }]]);
      assert.deepEqual(receivablesOf()[0]!.installments.map((row) => row.dueDate), [shopDayPlus(0), shopDayPlus(40)]);
    });
  });
});
