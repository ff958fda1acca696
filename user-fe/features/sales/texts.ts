import type { SaleStatus } from "./types";

export const SALE_TEXTS = {
  numberLabel: "Venda #",
  dateLabel: "Data/Hora",
  customerLabel: "Cliente",
  linkedCustomer: "Cliente vinculado",
  noCustomer: "Sem cliente",
  totalLabel: "Total",
  paymentLabel: "Pagamento",
  operatorLabel: "Operador",
  statusLabel: "Status",
  nfceLabel: "NFC-e",
  noOperator: "—",
  detailLink: "Ver detalhe",
  detailIconLabel: "Abrir venda",
} as const;

export const SALE_STATUS_LABELS: Record<SaleStatus, string> = {
  autorizada: "Autorizada",
  pendente: "Pendente",
  contingencia: "Contingência",
  rejeitada: "Rejeitada",
  cancelada: "Cancelada",
};

export const SALE_DETAIL_ROUTE = "/reports/sales/view";

export function saleDetailHref(saleId: string): string {
  return SALE_DETAIL_ROUTE + "/?id=" + encodeURIComponent(saleId);
}
