// Texts of the sales list and the sale page, shown to people as they are; tests read them from here.
export const SALES_LIST_TEXTS = {
  title: "Vendas",
  foundSuffix: "vendas encontradas",
  empty: "Nenhuma venda encontrada para os filtros atuais.",
  loadFailed: "Não foi possível carregar as vendas.",
  chipAll: "Tudo",
  fromLabel: "De",
  toLabel: "Até",
} as const;
