import { describe, expect, test } from "vitest";
import { IMPORT_FIELDS } from "./fields";
import { detectImportMapping, errorRowsCsv, importTemplate, missingRequiredLabels, moreRows, normalizeHeader, rowsOfFilter } from "./rules";

const BOM = "\ufeff";

describe("normalizeHeader", () => {
  test.each([
    ["Preço de Venda ", "preco de venda"],
    ["preco  de-venda", "preco de venda"],
    ["  GTIN/EAN", "gtin ean"],
    ["Nº Documento", "n documento"],
    ["CNPJ_CPF", "cnpj cpf"],
    ["Estoque\tmínimo", "estoque minimo"],
    ["Açaí", "acai"],
    ["---", ""],
    ["", ""],
  ])("%j is %j", (header, normalised) => {
    expect(normalizeHeader(header)).toBe(normalised);
  });
});

describe("detectImportMapping", () => {
  const onlyMapped = (mapping: Record<string, number | null>) => Object.fromEntries(Object.entries(mapping).filter(([, column]) => column !== null));

  test.each([
    ["bling", "products", ["Código", "Descrição", "Preço", "Estoque"], { sku: 0, name: 1, price: 2, stock: 3 }],
    ["vendaLume", "products", ["Código", "Descrição", "Preço", "Estoque"], { sku: 0, name: 1, price: 2, stock: 3 }],
    ["vendaLume", "products", ["SKU", "Nome", "Preço de venda", "Preço de custo", "Código de barras"], { sku: 0, name: 1, price: 2, cost: 3, barcode: 4 }],
    // Two headers that normalise alike: only the first is offered.
    ["bling", "products", ["Descrição", "descricao", "Preço"], { name: 0, price: 2 }],
    // A column taken by an earlier field is not offered to a later one.
    ["bling", "customers", ["Nome", "Celular", "Fone"], { name: 0, phone: 1, phoneAlt: 2 }],
    ["vendaLume", "customers", ["Fone"], { phone: 0 }],
    ["bling", "customers", ["", "Nome", "CNPJ_CPF", "Situacao"], { name: 1, document: 2, active: 3 }],
    ["bling", "titles", ["Cliente", "CNPJ", "Data de Vencimento", "Valor do documento", "Valor pago", "Histórico"], { partyName: 0, document: 1, dueDate: 2, amount: 3, paidAmount: 4, description: 5 }],
    ["vendaLume", "titles", ["Cliente/Fornecedor", "Vencimento", "Competência", "Valor", "Nº documento"], { partyName: 0, dueDate: 1, competenceDate: 2, amount: 3, invoiceNumber: 4 }],
  ] as const)("%s, %s, %j", (source, kind, headers, expected) => {
    const mapping = detectImportMapping(headers, kind, source);
    expect(Object.keys(mapping)).toEqual(IMPORT_FIELDS[kind].map((field) => field.key));
    expect(onlyMapped(mapping)).toEqual(expected);
  });

  test("the description stays unmapped: Descrição is the Bling header of the name only", () => {
    expect(detectImportMapping(["Código", "Descrição", "Preço", "Estoque"], "products", "bling").description).toBeNull();
  });
});

describe("importTemplate", () => {
  test.each([
    ["products", 16, "SKU;Nome;Código de barras;Categoria;Unidade;Preço de venda;Preço de custo;Estoque;Estoque mínimo;Descrição detalhada;NCM;Origem;CFOP;CST;CSOSN;Ativo"],
    ["customers", 13, "Nome;CPF/CNPJ;Tipo de pessoa;E-mail;Telefone;Endereço;Número;Complemento;Bairro;Cidade;UF;CEP;Ativo"],
    ["titles", 11, "Cliente/Fornecedor;CPF/CNPJ;Emissão;Vencimento;Competência;Valor;Valor pago;Situação;Nº documento;Categoria;Descrição"],
  ] as const)("%s: %i columns, byte for byte", (kind, columns, header) => {
    const text = importTemplate(kind);
    expect(text).toBe(BOM + header + "\r\n");
    expect(header.split(";")).toHaveLength(columns);
    expect([...new TextEncoder().encode(text).slice(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
  });
});

describe("errorRowsCsv", () => {
  test("line, the cells by the headers' positions, the messages; guarded against formulas; CR LF", () => {
    const csv = errorRowsCsv({
      headers: ["Nome", "Telefone", "Obs"],
      errorRows: [
        { line: 3, cells: ["=HYPERLINK(\"x\")", "+55 11 98765-4321", "-"], messages: ["CPF inválido", "Nome obrigatório"] },
        { line: 7, cells: ["Ana; Maria"], messages: ["E-mail inválido"] },
      ],
    });
    expect(csv).toBe(
      BOM +
        "Linha;Nome;Telefone;Obs;Erros\r\n" +
        "3;\"'=HYPERLINK(\"\"x\"\")\";'+55 11 98765-4321;'-;CPF inválido | Nome obrigatório\r\n" +
        "7;\"Ana; Maria\";;;E-mail inválido\r\n",
    );
  });
});

describe("rows table", () => {
  const rows = [
    { line: 2, action: "create" as const, label: "A", key: "1", messages: [] },
    { line: 3, action: "error" as const, label: "B", key: "", messages: [{ level: "error", text: "x" }] },
    { line: 4, action: "update" as const, label: "C", key: "3", messages: [{ level: "warning", text: "y" }] },
  ];
  test.each([
    ["all", [2, 3, 4]],
    ["errors", [3]],
    ["warnings", [4]],
  ] as const)("filter %s", (filter, lines) => {
    expect(rowsOfFilter(rows, filter).map((row) => row.line)).toEqual(lines);
  });

  test.each([
    [5000, 200, { next: 200, rest: 4800 }],
    [5000, 4800, { next: 200, rest: 200 }],
    [450, 400, { next: 50, rest: 50 }],
    [200, 200, null],
    [0, 200, null],
  ])("%i rows, %i drawn", (total, shown, more) => {
    expect(moreRows(total, shown)).toEqual(more);
  });

  test("the required fields without a column", () => {
    expect(missingRequiredLabels("customers", { name: null, document: 0 })).toEqual(["Nome"]);
    expect(missingRequiredLabels("titles", { dueDate: 1 })).toEqual(["Valor do documento"]);
  });
});
