import { formatCnpj } from "@/shared/format";

const longPrice = new Intl.NumberFormat("pt-BR", { style: "currency", currency: "BRL", minimumFractionDigits: 2, maximumFractionDigits: 10 });
const percent = new Intl.NumberFormat("pt-BR", { maximumFractionDigits: 4 });
const weight = new Intl.NumberFormat("pt-BR", { maximumFractionDigits: 3 });

/** A unit price with 2 to 10 decimals, as Bling keeps order prices. */
export const formatLongPrice = (value: number) => longPrice.format(value).replace(/R\$\s/u, "R$\u00a0");
export const formatPercentValue = (value: number) => percent.format(value);
export const formatWeight = (value: number) => weight.format(value);
export const formatCnpjDigits = (digits: string) => formatCnpj(digits);
