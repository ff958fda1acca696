import { PaymentMethod } from "@/shared/records/payment-method";

export { PaymentMethod };

export const PAYMENT_METHOD_LABELS: Record<PaymentMethod, string> = {
  pix: "Pix",
  dinheiro: "Dinheiro",
  debito: "Débito",
  credito: "Crédito",
  credito_parcelado: "Crédito parcelado",
  cartao: "Cartão",
};

// "cartao" survives only in older records and in quote conversion; the counter no longer offers it.
export const COUNTER_PAYMENT_METHODS: readonly PaymentMethod[] = ["dinheiro", "pix", "debito", "credito", "credito_parcelado"];

// Records may carry methods this version does not know (boleto from an import): show the code itself.
export function paymentMethodLabel(method: string): string {
  return Object.prototype.hasOwnProperty.call(PAYMENT_METHOD_LABELS, method)
    ? PAYMENT_METHOD_LABELS[method as PaymentMethod]
    : method;
}
