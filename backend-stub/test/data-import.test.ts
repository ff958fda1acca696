import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { CLOSED_MONTH_MESSAGE } from "../src/finance/closed-months.js";
import { outOfWindowMessage } from "../src/finance/date-window.js";
import { shopDayPlus } from "../src/shop-day.js";
import type { LoginResponse } from "../src/index.js";
import { constants, deflateRawSync } from "node:zlib";
import { cpfOf as cpf, csvBytes, inlineRows, workbookBytes, workbookParts, xlsxBytes, zipBytes, type SheetCell } from "./sheets.js";
import { ADMIN, CASHIER, MANAGER, useStub } from "./support.js";

process.env.TZ = "America/Sao_Paulo";

type Kind = "products" | "customers" | "titles";
type Options = Record<string, unknown>;

const PRODUCT_HEADERS = "SKU;Nome;Código de barras;Preço de venda;Estoque";
const PRODUCT_MAPPING = { sku: 0, name: 1, barcode: 2, price: 3, stock: 4 };
const SPECIAL = [
  ["PQ-1", "Pão de Queijo", "0789123456780", "1.234,56", "10"],
  ["AC-2", "Açaí", "0012345678905", "12,90", "2,5"],
];
function productLines(count: number): string[] {
  const rows = Array.from({ length: count }, (_, index) =>
    index < SPECIAL.length ? SPECIAL[index]! : [`P${index}`, `Produto ${index} é ótimo`, `0${String(100_000_000_000 + index)}`, `${index},${String(index % 100).padStart(2, "0")}`, "1"],
  );
  return [PRODUCT_HEADERS, ...rows.map((row) => row.join(";"))];
}

describe("spreadsheet imports", () => {
  const fx = useStub();

  async function send(session: LoginResponse, kind: Kind, step: "parse" | "preview" | "commit", bytes: Uint8Array, options?: Options, fileName = "planilha.csv", headers: Record<string, string> = {}) {
    const form = new FormData();
    form.append("file", new Blob([bytes]), fileName);
    if (options !== undefined) form.append("options", JSON.stringify(options));
    const res = await fx.callAs(session, `/imports/${kind}/${step}`, { method: "POST", body: form, headers });
    return { status: res.status, headers: res.headers, body: (await res.json()) as any };
  }
  const storeProducts = () => fx.stub.state.products.filter((product) => product.storeId === "store-1");
  const startFinance = async (session: LoginResponse) => {
    const res = await fx.callAs(session, "/finance/setup", { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ openingBalance: 0, backfillSales: false }) });
    assert.equal(res.status, 204);
  };

  it("refuses cashiers, unknown kinds, switched-off features, titles before the finance starts, and bad uploads", async () => {
    const manager = await fx.signIn(MANAGER);
    const csv = csvBytes(["Nome", "Ana"]);
    const refusals: [string, LoginResponse, Kind | string, "parse" | "preview", Uint8Array, Options | undefined, number, string][] = [
      ["cashier", await fx.signIn(CASHIER), "products", "parse", csv, undefined, 403, "Seu perfil não tem acesso a esta função."],
      ["unknown kind", manager, "suppliers", "parse", csv, undefined, 404, "Tipo de importação desconhecido."],
      ["titles before the finance starts", manager, "titles", "parse", csv, undefined, 409, "O Financeiro ainda não foi iniciado."],
      ["empty file", manager, "products", "parse", new Uint8Array(), undefined, 422, "Não foi possível ler a planilha. Envie um CSV ou XLSX."],
      ["headers only", manager, "products", "parse", csvBytes(["Nome;SKU"]), undefined, 422, "A planilha não tem linhas de dados."],
      ["no options", manager, "products", "preview", csv, undefined, 422, "Informe as opções da importação."],
      ["unknown field", manager, "products", "preview", csv, { mapping: { nome: 0 }, updateExisting: false }, 422, "Campo desconhecido no mapeamento: nome."],
      ["column out of the sheet", manager, "products", "preview", csv, { mapping: { name: 1 }, updateExisting: false }, 422, "Coluna inválida para o campo name."],
      ["required field unmapped", manager, "customers", "preview", csv, { mapping: { name: null }, updateExisting: false }, 422, "Escolha a coluna de: Nome."],
      ["updateExisting missing", manager, "products", "preview", csv, { mapping: { name: 0 } }, 422, "Informe se os cadastros existentes são atualizados."],
      ["direction on products", manager, "products", "preview", csv, { mapping: { name: 0 }, updateExisting: false, direction: "payable" }, 422, "Direção e categoria padrão são só das contas em aberto."],
    ];
    for (const [label, session, kind, step, bytes, options, status, message] of refusals) {
      const answer = await send(session, kind as Kind, step, bytes, options);
      assert.deepEqual([label, answer.status, answer.body.message], [label, status, message]);
    }
    fx.stub.state.stores.find((store) => store.id === "store-1")!.features!.find((flag) => flag.featureKey === "customer_management")!.enabled = false;
    const off = await send(manager, "customers", "parse", csv);
    assert.deepEqual([off.status, off.body.message], [403, "O cadastro de clientes não está habilitado nesta loja."]);
  });

  it("takes 5,000 rows and refuses 5,001", async () => {
    const admin = await fx.signIn(ADMIN);
    const five = await send(admin, "products", "parse", csvBytes(productLines(5000)));
    assert.deepEqual([five.status, five.body.rowCount], [200, 5000]);
    const over = await send(admin, "products", "parse", csvBytes(productLines(5001)));
    assert.deepEqual([over.status, over.body.message], [422, "A planilha passa de 5.000 linhas. Divida o arquivo e importe em partes."]);
    // Rows past the limit are never read: after them a quote that never closes, which read to the
    // end would make the file unreadable instead of too long. Blank lines do not count.
    const blanksThenMore = csvBytes([...productLines(5000).slice(0, 1), ...Array(300).fill(";;"), ...productLines(5001).slice(1), '"P-x;nunca fecha']);
    const stopped = await send(admin, "products", "parse", blanksThenMore);
    assert.deepEqual([stopped.status, stopped.body.message], [422, "A planilha passa de 5.000 linhas. Divida o arquivo e importe em partes."]);
    const withBlanks = await send(admin, "products", "parse", csvBytes([...productLines(5000).slice(0, 1), ...Array(300).fill(";;"), ...productLines(5000).slice(1)]));
    assert.deepEqual([withBlanks.status, withBlanks.body.rowCount], [200, 5000]);
  });

  it("refuses an XLSX by the sizes its archive declares, never inflates past them, and stops reading at the row past the limit", async () => {
    const admin = await fx.signIn(ADMIN);
    const sheet = (rows: string) => `<worksheet><sheetData>${rows}</sheetData></worksheet>`;
    const small = sheet(inlineRows(1, 3, (line) => (line === 1 ? ["SKU", "Nome"] : [`P-${line}`, `Produto ${line}`])));
    // The first 6,000 rows of a sheet that declares what 1,150,000 rows take, then bytes no deflate
    // stream has: read past row 5,001, the file would be unreadable instead of too long.
    const head = sheet(inlineRows(1, 6000, (line) => [`P-${line}`, `Produto ${line}`])).replace("</sheetData></worksheet>", "");
    const cut = Buffer.concat([deflateRawSync(Buffer.from(head), { finishFlush: constants.Z_SYNC_FLUSH }), Buffer.alloc(64, 0xff)]);
    const cases: Array<[what: string, bytes: Uint8Array, message: string]> = [
      ["a sheet that declares 1 GB", zipBytes(workbookParts({ text: small, declaredSize: 1024 ** 3 })), "A planilha é grande demais para importar. Divida o arquivo e importe em partes."],
      ["a sheet larger than it declares", zipBytes(workbookParts({ text: small, declaredSize: 100 })), "Não foi possível ler a planilha. Envie um CSV ou XLSX."],
      ["1,150,000 rows", zipBytes(workbookParts({ deflated: cut, declaredSize: 1_150_000 * 70 })), "A planilha passa de 5.000 linhas. Divida o arquivo e importe em partes."],
    ];
    for (const [what, bytes, message] of cases) {
      const answer = await send(admin, "products", "parse", bytes, undefined, "planilha.xlsx");
      assert.deepEqual([answer.status, answer.body.message], [422, message], what);
    }
    const honest = await send(admin, "products", "parse", zipBytes(workbookParts({ text: small })), undefined, "planilha.xlsx");
    assert.deepEqual([honest.status, honest.body.headers, honest.body.rowCount], [200, ["SKU", "Nome"], 2]);
  });

  it("reads what the cells show, refuses on its row a formula without a value, and reads the first worksheet with data", async () => {
    const admin = await fx.signIn(ADMIN);
    const bytes = await workbookBytes({
      sheets: [
        ["Capa", []],
        // A cover page with a title has a value, but no data rows under a header: it is no sheet to read.
        ["Apresentação", [["Catálogo de dezembro"]]],
        ["Produtos", [
          ["SKU", "Nome", "Preço de venda"],
          ["F-1", "Soma", { formula: "0.1+0.2", result: 0.30000000000000004 }],
          ["F-2", "Divisão", { formula: "1/0", result: { error: "#DIV/0!" } }],
          ["F-3", "Sem resultado", { formula: "A1*2" } as SheetCell],
        ]],
      ],
    });
    const options = { mapping: { sku: 0, name: 1, price: 2 }, updateExisting: false };
    const preview = await send(admin, "products", "preview", bytes, options, "produtos.xlsx");
    assert.equal(preview.status, 200);
    assert.deepEqual(preview.body.rows.map((row: { line: number; action: string; messages: { text: string }[] }) => [row.line, row.action, row.messages.map((message) => message.text)]), [
      [2, "create", []],
      [3, "error", ["Célula C3: a fórmula deu erro (#DIV/0!). Corrija na planilha e envie de novo."]],
      [4, "error", ["Célula C4: a fórmula não tem resultado salvo. Abra a planilha, salve-a de novo e envie."]],
    ]);
    assert.equal((await send(admin, "products", "commit", bytes, options, "produtos.xlsx")).status, 200);
    assert.deepEqual(storeProducts().filter((product) => product.sku.startsWith("F-")).map((product) => [product.sku, product.price]), [["F-1", 0.3]]);
  });

  it("refuses a file that is no spreadsheet, and an upload past 10 MB, in words", async () => {
    const admin = await fx.signIn(ADMIN);
    const png = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 0x49, 0x48, 0x44, 0x52, 0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0]);
    const image = await send(admin, "products", "parse", png, undefined, "foto.csv");
    assert.deepEqual([image.status, image.body.message], [422, "Não foi possível ler a planilha. Envie um CSV ou XLSX."]);
    const huge = await send(admin, "products", "parse", new Uint8Array(11 * 1024 * 1024).fill(0x41), undefined, "grande.csv");
    assert.deepEqual([huge.status, huge.body.message], [413, "O arquivo passa de 10 MB. Divida a planilha e importe em partes."]);
  });

  it("keeps a barcode to one product: a later row with it, or a row with another product's barcode, is an error", async () => {
    const admin = await fx.signIn(ADMIN);
    const csv = csvBytes(["SKU;Nome;Código de barras;Preço de venda", "B-1;Primeiro;7890000000017;1,00", "B-2;Segundo;7890000000017;2,00", "B-3;Terceiro;7891000100103;3,00"]);
    const preview = await send(admin, "products", "preview", csv, { mapping: { sku: 0, name: 1, barcode: 2, price: 3 }, updateExisting: false });
    assert.deepEqual(preview.body.rows.map((row: { action: string; messages: { text: string }[] }) => [row.action, row.messages.map((message) => message.text)]), [
      ["create", []],
      ["error", ["Código de barras repetido na planilha (linha 2)."]],
      ["error", ["Código de barras já cadastrado no produto Café Torrado 500 g (SKU CAF-500)."]],
    ]);
  });

  for (const encoding of ["utf8-bom", "win1252"] as const) {
    it(`imports 5,000 products from a ";" CSV in ${encoding}: the commit writes what the preview counted, prices to the centavo, names byte for byte`, async () => {
      const admin = await fx.signIn(ADMIN);
      const before = storeProducts().length;
      const bytes = csvBytes(productLines(5000), encoding);
      const parsed = await send(admin, "products", "parse", bytes);
      assert.deepEqual([parsed.body.preset, parsed.body.headers, parsed.body.sample[0], parsed.body.sample[1]], ["vendaLume", PRODUCT_HEADERS.split(";"), SPECIAL[0], SPECIAL[1]]);
      assert.deepEqual(Object.entries(parsed.body.mapping).filter(([, column]) => column !== null), Object.entries(PRODUCT_MAPPING));
      const options = { mapping: parsed.body.mapping, updateExisting: false };

      const preview = await send(admin, "products", "preview", bytes, options);
      assert.deepEqual(preview.body.counts, { create: 5000, update: 0, skip: 0, error: 0 });
      assert.equal(storeProducts().length, before, "the preview writes nothing");
      const commit = await send(admin, "products", "commit", bytes, options, "planilha.csv", { "Idempotency-Key": `import-${encoding}` });
      assert.deepEqual([commit.body.created, commit.body.updated, commit.body.skipped, commit.body.failed], [5000, 0, 0, 0]);
      assert.equal(storeProducts().length, before + 5000);

      const bySku = (sku: string) => storeProducts().find((product) => product.sku === sku)!;
      for (const [sku, name, barcode, , stock] of SPECIAL) {
        const product = bySku(sku!);
        assert.deepEqual(Buffer.from(product.name), Buffer.from(name!));
        assert.equal(product.barcode, barcode);
        assert.equal(product.stock, Number(stock!.replace(",", ".")));
        assert.equal(product.category, "Geral");
      }
      assert.equal(Math.round(bySku("PQ-1").price * 100), 123456);
      assert.equal(bySku("PQ-1").price, 1234.56);
      assert.equal(bySku("AC-2").price, 12.9);
      assert.equal(bySku("P4999").name, "Produto 4999 é ótimo");
      assert.equal(Math.round(bySku("P4999").price * 100), 499999);
      assert.ok(fx.stub.state.catalogue.categories.some((category) => category.storeId === "store-1" && category.name === "Geral"));

      const again = await send(admin, "products", "preview", bytes, options);
      assert.deepEqual(again.body.counts, { create: 0, update: 0, skip: 5000, error: 0 });
    });
  }

  it("gives each bad product row its error, matches by SKU then barcode, updates only when asked, and never touches stock of an existing product", async () => {
    const admin = await fx.signIn(ADMIN);
    const existing = storeProducts()[0]!;
    const lines = [
      "Código;Descrição;GTIN/EAN;Preço;Estoque",
      `${existing.sku};Novo nome;;10,00;99`,
      ";Café pelo EAN;7891000100103;19,90;",
      ";Sem SKU;7899999000013;5,5;",
      "X1;;;1,00;",
      "X2;Preço ruim;;1,234;",
      "X3;Negativo;;-2,00;",
      "X2;Repetido;;1,00;",
      ";;;;",
      "X4;EAN ruim;12345;1,00;",
    ];
    const bytes = csvBytes(lines);
    const parsed = await send(admin, "products", "parse", bytes);
    assert.equal(parsed.body.preset, "bling");
    const options = { mapping: parsed.body.mapping, updateExisting: false };
    const preview = await send(admin, "products", "preview", bytes, options);
    const verdicts = preview.body.rows.map((row: { line: number; action: string; messages: { text: string }[] }) => [row.line, row.action, row.messages.map((m) => m.text)]);
    assert.deepEqual(verdicts, [
      [2, "skip", ["Já cadastrado: marque Atualizar existentes para mudar."]],
      [3, "skip", ["Já cadastrado: marque Atualizar existentes para mudar."]],
      [4, "create", []],
      [5, "error", ["Informe o nome do produto."]],
      [6, "error", ["Preço de venda: no máximo duas casas decimais."]],
      [7, "error", ["Preço de venda: valor inválido (-2,00)."]],
      [8, "error", ["SKU repetido na planilha (linha 6)."]],
      [10, "error", ["Código de barras inválido (12345): use 8, 12, 13 ou 14 dígitos."]],
    ]);
    const stock = existing.stock;
    const update = await send(admin, "products", "commit", bytes, { ...options, updateExisting: true });
    assert.deepEqual([update.body.created, update.body.updated, update.body.failed], [1, 1, 6]);
    assert.deepEqual(update.body.rows[1].messages, [{ level: "error", text: "Este produto já está na linha 2 da planilha." }]);
    assert.deepEqual(update.body.rows[0].messages, [{ level: "warning", text: "Estoque não muda em produto que já existe: use a conferência de estoque." }]);
    assert.deepEqual([existing.name, existing.price, existing.stock], ["Novo nome", 10, stock]);

    assert.equal(storeProducts().find((product) => product.barcode === "7899999000013")!.sku, "7899999000013");
    assert.deepEqual(update.body.errorRows[1], { line: 5, cells: ["X1", "", "", "1,00", ""], messages: ["Informe o nome do produto."] });
  });

  it("imports customers: check digits, supplier-only contacts left out, matching by document, the error rows read back as they were exported", async () => {
    const admin = await fx.signIn(ADMIN);
    const before = fx.stub.state.customers.length;
    const lines = [
      "Nome;CNPJ_CPF;Celular;Situacao;Tipo_Contato;Estado",
      `Ana Souza;${cpf(123456789)};+55 11 98765-4321;Ativo;Cliente;sp`,
      "Bruno;123.456.789-00;;Ativo;Cliente;SP",
      "Distribuidora;11444777000161;;Ativo;Fornecedor;SP",
      "João da Silva;529.982.247-25;;Ativo;Cliente;SP",
      // The formula guard of an exported error row comes off on the way back.
      `'=Carla;${cpf(987654321)};'+55 21 99999-0000;'-;Cliente;RJ`,
    ];
    const bytes = csvBytes(lines);
    const parsed = await send(admin, "customers", "parse", bytes);
    assert.equal(parsed.body.preset, "bling");
    assert.deepEqual(parsed.body.sample[4], ["=Carla", cpf(987654321), "+55 21 99999-0000", "-", "Cliente", "RJ"]);
    const commit = await send(admin, "customers", "commit", bytes, { mapping: parsed.body.mapping, updateExisting: false });
    assert.deepEqual(commit.body.rows.map((row: { action: string }) => row.action), ["create", "error", "skip", "skip", "error"]);
    assert.deepEqual(commit.body.errorRows, [
      { line: 3, cells: ["Bruno", "123.456.789-00", "", "Ativo", "Cliente", "SP"], messages: ["CPF inválido (123.456.789-00)."] },
      { line: 6, cells: ["=Carla", cpf(987654321), "+55 21 99999-0000", "-", "Cliente", "RJ"], messages: ["Situação: use ativo ou inativo (-)."] },
    ]);
    assert.equal(fx.stub.state.customers.length, before + 1);
    const ana = fx.stub.state.customers.find((customer) => customer.document === cpf(123456789))!;
    assert.deepEqual([ana.type, ana.phone, ana.address, ana.active], ["PF", "5511987654321", { state: "SP" }, true]);

    // Matched by the exact name among customers without a document; what the sheet does not carry stays.
    const template = fx.stub.state.customers.find((customer) => customer.document === "11222333000181")!;
    fx.stub.state.customers.push({ ...template, id: "cust-nodoc", name: "Oficina Sem CNPJ", document: null, phone: null, address: { city: "Santos" } });
    const update = await send(admin, "customers", "commit", csvBytes(["Nome;Telefone;UF", "Oficina Sem CNPJ;(13) 3333-4444;SP"]), { mapping: { name: 0, phone: 1, state: 2 }, updateExisting: true });
    assert.deepEqual([update.body.created, update.body.updated], [0, 1]);
    const kept = fx.stub.state.customers.find((customer) => customer.id === "cust-nodoc")!;
    assert.deepEqual([kept.type, kept.phone, kept.address], ["PJ", "1333334444", { city: "Santos", state: "SP" }]);
  });

  it("commits once under a retried key", async () => {
    const admin = await fx.signIn(ADMIN);
    const bytes = csvBytes(["Nome;CPF/CNPJ", `Cliente Novo;${cpf(111222333)}`]);
    const options = { mapping: { name: 0, document: 1 }, updateExisting: false };
    const first = await send(admin, "customers", "commit", bytes, options, "c.csv", { "Idempotency-Key": "same" });
    const retry = await send(admin, "customers", "commit", bytes, options, "c.csv", { "Idempotency-Key": "same" });
    assert.deepEqual([first.body.created, retry.body.created, retry.headers.get("Idempotent-Replayed")], [1, 1, "true"]);
    assert.equal(fx.stub.state.customers.filter((customer) => customer.document === cpf(111222333)).length, 1);
    const other = await send(admin, "customers", "commit", bytes, { ...options, updateExisting: true }, "c.csv", { "Idempotency-Key": "same" });
    assert.equal(other.status, 422);
  });

  const TITLE_HEADERS = ["Cliente", "CNPJ", "Data de Emissão", "Data de Vencimento", "Competência", "Valor do documento", "Valor pago", "Situação", "Nº Documento", "Categoria"];
  const titleRows = (due: SheetCell, amount: SheetCell, paid: SheetCell): SheetCell[][] => [
    TITLE_HEADERS,
    ["João da Silva", "529.982.247-25", "01/03/2026", due, "03/2026", amount, paid, "Em aberto", "NF 100", "Serviços"],
    ["João da Silva", "529.982.247-25", "01/02/2025", "29/02/2025", "", "50,00", "", "Em aberto", "NF 101", "Serviços"],
    ["Maria Oliveira", "111.444.777-35", "", "15/04/2026", "", "80,00", "", "Cancelada", "NF 102", "Serviços"],
    ["Desconhecido", "390.533.447-05", "", "15/04/2026", "", "80,00", "", "Em aberto", "NF 103", "Serviços"],
    ["Maria Oliveira", "111.444.777-35", "", "20/04/2026", "", "80,00", "", "Em aberto", "NF 104", "Categoria nova"],
  ];
  const sheets: [string, () => Promise<Uint8Array>][] = [
    ["XLSX with a date cell and number cells", () => xlsxBytes(titleRows(new Date(Date.UTC(2026, 2, 10)), 1234.56, 234.56))],
    ["CSV", async () => csvBytes(titleRows("10/03/2026", "1.234,56", "234,56").map((row) => row.join(";")))],
  ];
  for (const [label, build] of sheets) {
    it(`imports open receivables from ${label}: the balance still owed, due days unshifted, and nothing twice`, async () => {
      const admin = await fx.signIn(ADMIN);
      await startFinance(admin);
      const bytes = await build();
      const fileName = label.startsWith("XLSX") ? "contas.xlsx" : "contas.csv";
      const parsed = await send(admin, "titles", "parse", bytes, undefined, fileName);
      assert.equal(parsed.body.preset, "bling");
      assert.equal(parsed.body.sample[0][3], "10/03/2026");
      const options = { mapping: parsed.body.mapping, updateExisting: false, direction: "receivable", defaultCategoryId: null };
      const preview = await send(admin, "titles", "preview", bytes, options, fileName);
      assert.deepEqual(preview.body.counts, { create: 1, update: 0, skip: 1, error: 3 });
      const titles = fx.stub.state.finance.titles.length;
      const commit = await send(admin, "titles", "commit", bytes, options, fileName);
      assert.deepEqual([commit.body.created, commit.body.skipped, commit.body.failed], [1, 1, 3]);
      assert.deepEqual(commit.body.errorRows.map((row: { line: number; messages: string[] }) => [row.line, row.messages]), [
        [3, ["Vencimento: data inválida (29/02/2025). Use dd/mm/aaaa."]],
        [5, ["Cliente com CPF/CNPJ 390.533.447-05 não cadastrado: importe os clientes antes."]],
        [6, ["Categoria não encontrada no Financeiro: Categoria nova."]],
      ]);
      assert.equal(fx.stub.state.finance.titles.length, titles + 1);
      const title = fx.stub.state.finance.titles.at(-1)!;
      assert.deepEqual(
        [title.direction, title.customerId, title.categoryId, title.date, title.installments.map((i) => [i.dueDate, i.amountCents, i.paidCents, i.status])],
        ["receivable", "cust-1", "cat-in-services", "2026-03-01", [["2026-03-10", 100_000, 0, "aberta"]]],
      );
      const listed = await fx.callAs(admin, "/finance/installments?direction=receivable");
      const installment = ((await listed.json()) as { data: { titleId: string; dueDate: string; amount: number }[] }).data.find((row) => row.titleId === title.id)!;
      assert.deepEqual([installment.dueDate, installment.amount], ["2026-03-10", 1000]);

      const withDefault = { ...options, defaultCategoryId: "cat-in-sales" };
      const again = await send(admin, "titles", "commit", bytes, withDefault, fileName);
      assert.deepEqual([again.body.created, again.body.skipped, again.body.failed], [1, 2, 2], "only the row that had no category enters now");
      assert.equal(again.body.rows[0].messages[0].text, "Já importada antes: não entra de novo.");
      const third = await send(admin, "titles", "commit", bytes, withDefault, fileName);
      assert.equal(third.body.created, 0);
      assert.equal(fx.stub.state.finance.titles.length, titles + 2);
    });
  }

  it("titles: refuses updateExisting and a default category of the other direction; a payable matches the supplier", async () => {
    const admin = await fx.signIn(ADMIN);
    await startFinance(admin);
    const bytes = csvBytes(["Fornecedor;CPF/CNPJ;Vencimento;Valor;Categoria", "Distribuidora;11.444.777/0001-61;05/05/2026;300,00;Aluguel"]);
    const mapping = { partyName: 0, document: 1, dueDate: 2, amount: 3, category: 4 };
    const refusals: [Options, number, string][] = [
      [{ mapping, updateExisting: true, direction: "payable", defaultCategoryId: null }, 422, "Contas em aberto não se atualizam pela importação: importe só as novas."],
      [{ mapping, updateExisting: false, direction: "saida", defaultCategoryId: null }, 422, "Direção inválida: use receivable ou payable."],
      [{ mapping, updateExisting: false, direction: "payable", defaultCategoryId: "cat-in-sales" }, 422, "Esta categoria é de entrada."],
      [{ mapping, updateExisting: false, direction: "payable", defaultCategoryId: "cat-out" }, 422, "Escolha uma categoria, não um grupo."],
      [{ mapping, updateExisting: false, direction: "payable", defaultCategoryId: "nada" }, 404, "Categoria não encontrada."],
    ];
    for (const [options, status, message] of refusals) {
      const answer = await send(admin, "titles", "preview", bytes, options);
      assert.deepEqual([answer.status, answer.body.message], [status, message]);
    }
    const commit = await send(admin, "titles", "commit", bytes, { mapping, updateExisting: false, direction: "payable", defaultCategoryId: null });
    assert.equal(commit.body.created, 1);
    const title = fx.stub.state.finance.titles.at(-1)!;
    assert.deepEqual([title.direction, title.supplierId, title.partyType, title.categoryId, title.installments[0]!.amountCents], ["payable", "sup-1", "supplier", "cat-out-rent", 30_000]);
  });

  it("titles: a day out of the years finance takes, or a competence in a closed month, is the row's error", async () => {
    const admin = await fx.signIn(ADMIN);
    await startFinance(admin);
    const [year, month] = fx.stub.state.finance.closedMonths[0]!.month.split("-");
    const bytes = csvBytes(["Fornecedor;Vencimento;Competência;Valor;Categoria", "Antigo;01/01/1900;;10,00;Aluguel", `Fechado;${shopDayPlus(10).split("-").reverse().join("/")};${month}/${year};20,00;Aluguel`]);
    const options = { mapping: { partyName: 0, dueDate: 1, competenceDate: 2, amount: 3, category: 4 }, updateExisting: false, direction: "payable", defaultCategoryId: null };
    const commit = await send(admin, "titles", "commit", bytes, options);
    assert.deepEqual(commit.body.errorRows.map((row: { line: number; messages: string[] }) => [row.line, row.messages]), [
      [2, [outOfWindowMessage("Vencimento"), outOfWindowMessage("Competência")]],
      [3, [CLOSED_MONTH_MESSAGE]],
    ]);
    assert.equal(commit.body.created, 0);
  });
});
