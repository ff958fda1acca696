// The ERP connection's fixed texts.

export const INVOICE_CANDIDATES_TEXTS = {
  heading: (n: number) => `Há ${n} NFs com esse número no Bling, uma em cada unidade. Escolha qual:`,
  list: "NFs com o mesmo número",
  number: (number: string) => `NF ${number}`,
  series: (series: string) => ` série ${series}`,
  issuer: (issuer: string) => ` · ${issuer}`,
  issueDate: (date: string) => `${date} · `,
  total: (total: string) => ` · ${total}`,
  use: "Usar esta",
} as const;
