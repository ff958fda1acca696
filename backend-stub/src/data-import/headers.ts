// The columns each kind reads, with the headers the Bling ERP export and the store's own template
// give them, and the parse answer's first guess of the source and of the mapping.

export type ImportKind = "products" | "customers" | "titles";
export type ImportSource = "bling" | "vendaLume";
export type Mapping = Record<string, number | null>;

interface FieldHeaders {
  key: string;
  bling: string[];
  own: string | null;
  aliases: string[];
}

const f = (key: string, bling: string[], own: string | null, aliases: string[] = []): FieldHeaders => ({ key, bling, own, aliases });

export const FIELD_HEADERS: Record<ImportKind, FieldHeaders[]> = {
  products: [
    f("sku", ["Código"], "SKU", ["Codigo", "Cod", "Referência", "Ref"]),
    f("name", ["Descrição"], "Nome", ["Produto", "Nome do produto"]),
    f("barcode", ["GTIN/EAN"], "Código de barras", ["EAN", "GTIN", "Código EAN"]),
    f("category", ["Categoria do produto", "Grupo de produtos"], "Categoria", ["Grupo"]),
    f("unit", ["Unidade"], "Unidade", ["Un", "Und"]),
    f("price", ["Preço"], "Preço de venda", ["Preço venda", "Valor", "Valor de venda"]),
    f("cost", ["Preço de custo", "Preço de compra"], "Preço de custo", ["Custo"]),
    f("stock", ["Estoque"], "Estoque", ["Saldo", "Quantidade", "Qtd"]),
    f("minStock", ["Estoque minimo"], "Estoque mínimo"),
    f("description", ["Descrição Complementar", "Descrição Curta"], "Descrição detalhada", ["Observações"]),
    f("ncm", ["NCM"], "NCM"),
    f("origin", ["Origem"], "Origem"),
    f("cfop", [], "CFOP"),
    f("cst", [], "CST"),
    f("csosn", [], "CSOSN"),
    f("active", ["Situação"], "Ativo", ["Situacao", "Status"]),
  ],
  customers: [
    f("name", ["Nome"], "Nome", ["Razão social", "Cliente"]),
    f("document", ["CNPJ_CPF"], "CPF/CNPJ", ["CPF", "CNPJ", "CPF CNPJ", "Documento"]),
    f("type", ["Tipo_pessoa"], "Tipo de pessoa", ["Tipo pessoa", "Pessoa"]),
    f("email", ["E-mail"], "E-mail", ["Email"]),
    f("phone", ["Celular"], "Telefone", ["Celular", "Fone", "Whatsapp"]),
    f("phoneAlt", ["Fone"], null),
    f("street", ["Endereco"], "Endereço", ["Logradouro", "Rua"]),
    f("number", ["Numero"], "Número"),
    f("complement", ["Complemento"], "Complemento"),
    f("neighborhood", ["Bairro"], "Bairro"),
    f("city", ["Cidade"], "Cidade", ["Município"]),
    f("state", ["Estado"], "UF"),
    f("zipCode", ["CEP"], "CEP"),
    f("active", ["Situacao"], "Ativo", ["Situação", "Status"]),
    f("contactType", ["Tipo_Contato"], null, ["Tipo de contato"]),
  ],
  titles: [
    f("partyName", ["Cliente"], "Cliente/Fornecedor", ["Fornecedor", "Nome"]),
    f("document", ["CNPJ"], "CPF/CNPJ", ["CPF", "CPF/CNPJ", "Documento"]),
    f("issueDate", ["Data de Emissão"], "Emissão", ["Emissão", "Data emissão"]),
    f("dueDate", ["Data de Vencimento"], "Vencimento", ["Vencimento"]),
    f("originalDueDate", ["Vencimento original"], null),
    f("competenceDate", ["Competência"], "Competência", ["Competencia"]),
    f("amount", ["Valor do documento"], "Valor", ["Valor total", "Valor original"]),
    f("paidAmount", ["Valor pago"], "Valor pago", ["Pago", "Valor recebido"]),
    f("status", ["Situação"], "Situação", ["Situacao", "Status"]),
    f("invoiceNumber", ["Nº Documento"], "Nº documento", ["Número do documento", "Documento nº", "Nota"]),
    f("category", ["Categoria"], "Categoria"),
    f("description", ["Histórico"], "Descrição", ["Historico", "Observação"]),
  ],
};

export const REQUIRED_FIELDS: Record<ImportKind, string[]> = { products: ["name"], customers: ["name"], titles: ["dueDate", "amount"] };

const normalizeHeader = (header: string) =>
  header.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase().replace(/\s+/g, " ").trim().replace(/[^a-z0-9]+/g, " ").trim();

export function detectMapping(headers: readonly string[], kind: ImportKind, source: ImportSource): Mapping {
  const columnOf = new Map<string, number>();
  headers.forEach((header, index) => {
    const text = normalizeHeader(header);
    if (text !== "" && !columnOf.has(text)) columnOf.set(text, index);
  });
  const taken = new Set<number>();
  const mapping: Mapping = {};
  for (const field of FIELD_HEADERS[kind]) {
    const own = field.own === null ? [] : [field.own];
    const candidates = [...(source === "vendaLume" ? [...own, ...field.bling] : [...field.bling, ...own]), ...field.aliases];
    const column = candidates.map((candidate) => columnOf.get(normalizeHeader(candidate))).find((index) => index !== undefined && !taken.has(index));
    mapping[field.key] = column ?? null;
    if (column !== undefined) taken.add(column);
  }
  return mapping;
}

// A sheet is taken for a source when every one of its named headers is a header of that source
// (Bling's export or the own template) and the kind's required fields are found.
export function presetOf(headers: readonly string[], kind: ImportKind): ImportSource | null {
  const named = headers.map(normalizeHeader).filter((header) => header !== "");
  for (const source of ["vendaLume", "bling"] as const) {
    const known = new Set(FIELD_HEADERS[kind].flatMap((field) => (source === "bling" ? field.bling : field.own === null ? [] : [field.own])).map(normalizeHeader));
    const mapping = detectMapping(headers, kind, source);
    if (named.length > 0 && named.every((header) => known.has(header)) && REQUIRED_FIELDS[kind].every((key) => mapping[key] !== null)) return source;
  }
  return null;
}
