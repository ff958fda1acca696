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
