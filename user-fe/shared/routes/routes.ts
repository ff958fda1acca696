// Every link and redirect of the interface is built here. The export has one fixed folder per
// page, so a record travels as `?id=` (inserted as it is) and a public token as `?t=` (encoded).

const withId = (path: string) => (id: string | number) => `${path}?id=${id}`;
const withToken = (path: string) => (token: string) => `${path}?t=${encodeURIComponent(token)}`;

export const routes = {
  debugReceipt: "/debug/receipt",
  login: "/login",
  forgot: "/forgot",
  reset: "/reset",
  dashboard: "/dashboard",
  pos: "/pos",
  sync: "/sincronizacao",
  caixa: { list: "/caixa", detail: withId("/caixa/view") },
  sales: { list: "/sales", detail: withId("/reports/sales/view") },
  quotes: {
    list: "/quotes",
    new: "/quotes/new",
    detail: withId("/quotes/view"),
    edit: withId("/quotes/edit"),
    public: withToken("/orcamento/"),
  },
  publicBoleto: withToken("/boleto/"),
  serviceOrders: { list: "/service-orders", detail: withId("/service-orders/view"), report: "/service-orders/report" },
  products: {
    list: "/products",
    new: "/products/new",
    detail: withId("/products/view"),
    categories: "/products/categories",
    attributes: "/products/attributes",
  },
  inventory: {
    list: "/inventory",
    newXml: "/inventory/new-xml",
    newManual: "/inventory/new-manual",
    purchases: "/inventory/purchases",
    newPurchase: "/inventory/purchases/new",
    counts: "/inventory/counts",
    count: withId("/inventory/counts/view"),
  },
  customers: {
    list: "/customers",
    new: "/customers/new",
    detail: withId("/customers/view"),
    edit: (id: string | number) => `/customers/view?id=${id}&edit=1`,
  },
  financeiro: {
    resumo: "/financeiro",
    contas: "/financeiro/contas",
    recorrentes: "/financeiro/recorrentes",
    cobrancaComplementar: "/financeiro/cobranca-complementar",
    emitirNfPedido: "/financeiro/emitir-nf-pedido",
    cobrarNf: "/financeiro/cobrar-nf",
    nfe: "/financeiro/nfe",
    nfeDetail: withId("/financeiro/nfe/view"),
    fechamento: "/financeiro/fechamento",
    dre: "/financeiro/dre",
  },
  reports: {
    sales: "/reports/sales",
    estoque: "/reports/estoque",
    margem: "/reports/margem",
    comissoes: "/reports/comissoes",
  },
  accountant: "/contador",
  publicAccountantPackage: withToken("/pacote-contador/"),
  settings: "/settings",
  settingsTab: (tab: string) => `/settings?tab=${tab}`,
  imports: (kind?: string) => (kind ? `/importar?tipo=${kind}` : "/importar"),
  mcpAuthorize: "/mcp/autorizar",
} as const;
