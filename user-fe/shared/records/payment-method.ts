// How a sale was paid, as the back-end names it: sales, the cash register and the counter carry it.
export const PaymentMethod = {
  PIX: "pix",
  DINHEIRO: "dinheiro",
  DEBITO: "debito",
  CREDITO: "credito",
  CREDITO_PARCELADO: "credito_parcelado",
  CARTAO: "cartao",
} as const;
export type PaymentMethod = (typeof PaymentMethod)[keyof typeof PaymentMethod];
