// What each payment of a sale left in the shop. Cash handed over beyond the total went back as
// change, so it is taken off the cash payments (the only ones that give change) and a sale's kept
// payments add up to its total, in centavos.

import type { StubSale } from "./records.js";

const cents = (amount: number) => Math.round(amount * 100);
const CASH = "dinheiro";

export interface KeptPayment {
  method: string;
  cents: number;
}

export function keptPayments(sale: StubSale): KeptPayment[] {
  const payments = sale.payments.length > 0 ? sale.payments : [{ method: sale.paymentMethod, amount: sale.total }];
  const tendered = payments.reduce((sum, payment) => sum + cents(payment.amount), 0);
  let change = Math.max(0, tendered - cents(sale.total));
  return payments.map((payment) => {
    const amount = cents(payment.amount);
    if (payment.method !== CASH || change === 0) return { method: payment.method, cents: amount };
    const back = Math.min(change, amount);
    change -= back;
    return { method: payment.method, cents: amount - back };
  });
}
