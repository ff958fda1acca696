// What can be imported from a spreadsheet, field by field, with the headers each source uses for
// it. The mapping screen lists the fields in this order, and the template is built from it.

export type ImportKind = "products" | "customers" | "titles";
export type ImportSource = "bling" | "vendaLume";

export interface ImportField {
  key: string;
  label: string;
  required?: boolean;
  /** Headers of the Bling ERP service's export. */
  bling: readonly string[];
  /** Header of the store's own template (none: the template has no column for it). */
  own?: string;
  aliases: readonly string[];
  hint?: string;
}

const field = (key: string, label: string, bling: readonly string[], own: string | undefined, aliases: readonly string[] = [], extra: Partial<ImportField> = {}): ImportField => ({
  key, label, bling, own, aliases, ...extra,
});

export const IMPORT_FIELDS: Record<ImportKind, readonly ImportField[]> = {
  products: [
    field("sku", "Código (SKU)", ["Código"], "SKU", ["Codigo", "Cod", "Referência", "Ref"], { hint: "Chave do produto. Sem código, o produto casa pelo código de barras." }),
    field("name", "Nome", ["Descrição"], "Nome", ["Produto", "Nome do produto"], { required: true }),
    field("barcode", "Código de barras (GTIN/EAN)", ["GTIN/EAN"], "Código de barras", ["EAN", "GTIN", "Código EAN"]),
    field("category", "Categoria", ["Categoria do produto", "Grupo de produtos"], "Categoria", ["Grupo"], { hint: 'Categoria nova é criada. Vazio entra como "Geral".' }),
    field("unit", "Unidade", ["Unidade"], "Unidade", ["Un", "Und"], { hint: "Vazio entra como UN." }),
    field("price", "Preço de venda", ["Preço"], "Preço de venda", ["Preço venda", "Valor", "Valor de venda"]),
    field("cost", "Preço de custo", ["Preço de custo", "Preço de compra"], "Preço de custo", ["Custo"]),
    field("stock", "Estoque", ["Estoque"], "Estoque", ["Saldo", "Quantidade", "Qtd"], {
      hint: "Só em produto novo, como entrada de saldo inicial. Para corrigir o saldo de um produto que já existe, use a conferência de estoque.",
    }),
    field("minStock", "Estoque mínimo", ["Estoque minimo"], "Estoque mínimo"),
    field("description", "Descrição detalhada", ["Descrição Complementar", "Descrição Curta"], "Descrição detalhada", ["Observações"]),
    field("ncm", "NCM", ["NCM"], "NCM"),
    field("origin", "Origem da mercadoria (0 a 8)", ["Origem"], "Origem"),
    field("cfop", "CFOP", [], "CFOP"),
    field("cst", "CST", [], "CST"),
    field("csosn", "CSOSN", [], "CSOSN"),
    field("active", "Situação (ativo/inativo)", ["Situação"], "Ativo", ["Situacao", "Status"]),
  ],
  customers: [
    field("name", "Nome", ["Nome"], "Nome", ["Razão social", "Cliente"], { required: true }),
    field("document", "CPF/CNPJ", ["CNPJ_CPF"], "CPF/CNPJ", ["CPF", "CNPJ", "CPF CNPJ", "Documento"], {
      hint: "Chave do cliente. Sem documento, casa pelo nome exato entre os clientes sem documento.",
    }),
    field("type", "Tipo de pessoa (F/J)", ["Tipo_pessoa"], "Tipo de pessoa", ["Tipo pessoa", "Pessoa"], { hint: "Vazio: decidido pelo documento (11 dígitos é física, 14 é jurídica)." }),
    field("email", "E-mail", ["E-mail"], "E-mail", ["Email"]),
    field("phone", "Telefone", ["Celular"], "Telefone", ["Celular", "Fone", "Whatsapp"]),
    field("phoneAlt", "Telefone alternativo", ["Fone"], undefined, [], { hint: "Usado quando o telefone principal está vazio." }),
    field("street", "Endereço (rua)", ["Endereco"], "Endereço", ["Logradouro", "Rua"]),
    field("number", "Número", ["Numero"], "Número"),
    field("complement", "Complemento", ["Complemento"], "Complemento"),
    field("neighborhood", "Bairro", ["Bairro"], "Bairro"),
    field("city", "Cidade", ["Cidade"], "Cidade", ["Município"]),
    field("state", "UF", ["Estado"], "UF"),
    field("zipCode", "CEP", ["CEP"], "CEP"),
    field("active", "Situação (ativo/inativo)", ["Situacao"], "Ativo", ["Situação", "Status"]),
    field("contactType", "Tipo de contato", ["Tipo_Contato"], undefined, ["Tipo de contato"], { hint: 'Contato só "Fornecedor" é ignorado: fornecedor não é cliente.' }),
  ],
  titles: [
    field("partyName", "Cliente ou fornecedor (nome)", ["Cliente"], "Cliente/Fornecedor", ["Fornecedor", "Nome"]),
    field("document", "CPF/CNPJ do cliente ou fornecedor", ["CNPJ"], "CPF/CNPJ", ["CPF", "CPF/CNPJ", "Documento"], {
      hint: "Casa com o cadastro. Documento que não está cadastrado é erro na prévia.",
    }),
    field("issueDate", "Data de emissão", ["Data de Emissão"], "Emissão", ["Emissão", "Data emissão"], { hint: "Vazio: a data de vencimento." }),
    field("dueDate", "Data de vencimento", ["Data de Vencimento"], "Vencimento", ["Vencimento"], { required: true }),
    field("originalDueDate", "Vencimento original", ["Vencimento original"], undefined, [], { hint: "Só quando a data de vencimento está vazia." }),
    field("competenceDate", "Competência", ["Competência"], "Competência", ["Competencia"], { hint: "Data ou mês (03/2026). Vazio: a data de emissão." }),
    field("amount", "Valor do documento", ["Valor do documento"], "Valor", ["Valor total", "Valor original"], { required: true }),
    field("paidAmount", "Valor já pago", ["Valor pago"], "Valor pago", ["Pago", "Valor recebido"], { hint: "O título entra com o saldo: valor do documento menos o já pago." }),
    field("status", "Situação", ["Situação"], "Situação", ["Situacao", "Status"], { hint: "Linha cancelada é ignorada." }),
    field("invoiceNumber", "Nº do documento", ["Nº Documento"], "Nº documento", ["Número do documento", "Documento nº", "Nota"]),
    field("category", "Categoria", ["Categoria"], "Categoria", [], {
      hint: "Casa pelo nome com as categorias do Financeiro; sem casar, usa a categoria padrão escolhida abaixo.",
    }),
    field("description", "Descrição", ["Histórico"], "Descrição", ["Historico", "Observação"]),
  ],
};

export type ImportMapping = Record<string, number | null>;
