// The export's pages. The asset server answers a path that is none of these with the root page;
// handing such a path to the client router would fetch a payload that is not one, make it load
// the page again, and loop. So the root page shows "not found" for them itself.
export const PAGE_PATHS: readonly string[] = [
  "/",
  "/login", "/forgot", "/reset", "/mcp/autorizar",
  "/boleto", "/orcamento", "/pacote-contador", "/debug/receipt",
  "/dashboard", "/pos", "/caixa", "/caixa/view", "/sincronizacao", "/sales",
  "/quotes", "/quotes/new", "/quotes/view", "/quotes/edit",
  "/service-orders", "/service-orders/view", "/service-orders/report",
  "/products", "/products/new", "/products/view", "/products/categories", "/products/attributes",
  "/inventory", "/inventory/new-manual", "/inventory/new-xml", "/inventory/purchases", "/inventory/purchases/new",
  "/inventory/counts", "/inventory/counts/view",
  "/customers", "/customers/new", "/customers/view",
  "/reports", "/reports/sales", "/reports/sales/view", "/reports/estoque", "/reports/margem", "/reports/comissoes",
  "/financeiro", "/financeiro/contas", "/financeiro/recorrentes", "/financeiro/fechamento", "/financeiro/dre",
  "/financeiro/cobranca-complementar", "/financeiro/emitir-nf-pedido", "/financeiro/cobrar-nf",
  "/financeiro/nfe", "/financeiro/nfe/view",
  "/contador", "/importar", "/settings",
  "/404",
];

const KNOWN = new Set(PAGE_PATHS);

export function isPagePath(pathname: string): boolean {
  const trimmed = pathname.length > 1 ? pathname.replace(/\/+$/, "") : pathname;
  return KNOWN.has(trimmed === "" ? "/" : trimmed);
}
