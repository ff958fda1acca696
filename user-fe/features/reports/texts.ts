export const DASHBOARD_TEXTS = {
  subtitle: "Visão geral do dia",
  loadFailed: "Não foi possível carregar os dados. Recarregue a página; se continuar, avise o responsável pelo sistema.",
  notLoaded: "—",
  marginUnknown: "…",
  salesToday: "Vendas hoje",
  salesTodaySub: "finalizadas",
  averageTicket: "Ticket médio",
  averageTicketSub: "por venda",
  itemsSold: "Itens vendidos",
  itemsSoldSub: "unidades",
  monthMargin: "Margem do mês",
  vsYesterdayPartial: "vs ontem até agora",
  vsYesterday: "vs ontem",
  vsLastMonthPartial: "vs mês passado até hoje",
  vsLastMonth: "vs mês passado",
  hourlyTitle: "Vendas por hora",
  hourlyEmpty: "Nenhuma venda registrada hoje",
  lowStockTitle: "Estoque baixo",
  lowStockEmpty: "Todos os estoques OK",
  productColumn: "Produto",
  stockColumn: "Estoque",
  recentTitle: "Vendas recentes",
  balanceToday: "Saldo hoje: ",
  dueThisWeek: (count: number) => (count === 1 ? " · 1 conta vence esta semana" : ` · ${count} contas vencem esta semana`),
  registersAttention: (count: number) =>
    count === 1 ? "1 computador do caixa precisa de atenção" : `${count} computadores do caixa precisam de atenção`,
  registersLink: "Abrir configurações",
} as const;

export const CHART_TEXTS = {
  loading: "Carregando gráfico",
} as const;

export const SALES_REPORT_TEXTS = {
  subtitle: "Análise de desempenho de vendas",
  totalSales: "Total de vendas (30d)",
  revenue: "Receita (30d)",
  averageTicket: "Ticket médio",
  itemsSold: "Itens vendidos",
  dailyTitle: "Vendas diárias (30 dias)",
  dailyEmpty: "Nenhuma venda nos últimos 30 dias",
  paymentsTitle: "Formas de pagamento",
  topTitle: "Produtos mais vendidos",
  productColumn: "Produto",
  quantityColumn: "Qtd. vendida",
  revenueColumn: "Receita",
  historyTitle: "Histórico de vendas",
  historyCount: (total: number) => (total === 1 ? " 1 venda" : ` ${total} vendas`),
  statusLabel: "Status",
  fromLabel: "De",
  toLabel: "Até",
  loadingLabel: "as vendas",
  loadFailed: "Erro ao carregar vendas. Recarregue a página.",
  empty: "Nenhuma venda encontrada para os filtros selecionados.",
} as const;

export const NFCE_STATUS_FILTER = [
  { value: "", label: "Todos os status" },
  { value: "autorizada", label: "Autorizada" },
  { value: "rejeitada", label: "Rejeitada" },
  { value: "pendente", label: "Pendente" },
  { value: "contingencia", label: "Contingência" },
  { value: "cancelada", label: "Cancelada" },
] as const;

export const STOCK_REPORT_TEXTS = {
  subtitle: "Análise de inventário",
  totalItems: "Total de produtos",
  totalValue: "Valor em estoque",
  lowStock: "Estoque baixo",
  lowStockAttention: "Atenção",
  categories: "Categorias",
  lowStockTitle: "Estoque baixo",
  lowStockEmpty: "Todos os estoques OK",
  productColumn: "Produto",
  categoryColumn: "Categoria",
  stockColumn: "Estoque",
  byCategoryTitle: "Valor por categoria",
  itemCount: (count: number) => (count === 1 ? "1 item" : `${count} itens`),
} as const;

export const REPORT_SUBTITLES = {
  sales: SALES_REPORT_TEXTS.subtitle,
  estoque: STOCK_REPORT_TEXTS.subtitle,
  margem: "Com o que a loja ganha dinheiro: receita líquida, custo e margem",
  comissoes: "Quanto cada vendedor vendeu, quanto ganhou e quanto falta pagar",
} as const;
