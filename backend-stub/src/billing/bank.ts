// What the stand-in's bank does: it numbers a registered boleto (a 20-digit nosso número that
// begins with "000", as Sicoob and Banco do Brasil write them), gives its typeable line and Pix
// code, and reports a payment.

import { openDayFor } from "../finance/closed-months.js";
import type { FinanceState } from "../finance/records.js";
import { shopToday } from "../shop-day.js";
import { openCentsOf, type BillingState, type StubBillingAccount, type StubCharge, type StubReceivableTitle, type StubTitleInstallment } from "./records.js";

const pad = (value: number | string, length: number) => String(value).padStart(length, "0");

export function nossoNumeroOf(sequence: number): string {
  return "000" + pad(sequence, 17);
}

export function typeableLine(sequence: number, amountCents: number): string {
  const digits = "75691" + pad(sequence, 10) + "0" + pad(sequence * 7, 10) + "1" + pad(sequence * 3, 10) + "1" + "1000" + pad(amountCents, 10);
  const d = digits.slice(0, 47).padEnd(47, "0");
  return `${d.slice(0, 5)}.${d.slice(5, 10)} ${d.slice(10, 15)}.${d.slice(15, 21)} ${d.slice(21, 26)}.${d.slice(26, 32)} ${d.slice(32, 33)} ${d.slice(33)}`;
}

export function pixCode(sequence: number, amountCents: number): string {
  const amount = (amountCents / 100).toFixed(2);
  return `00020101021226910014br.gov.bcb.pix2569pix.banco.test/qr/v2/cobv/${pad(sequence, 10)}520400005303986540${amount.length}${amount}5802BR5909LOJA DEMO6009SAO PAULO62070503***6304ABCD`;
}

export function registerCharge(
  billing: BillingState,
  account: StubBillingAccount,
  title: StubReceivableTitle,
  installment: StubTitleInstallment,
  chargeId: string,
): StubCharge {
  const sequence = billing.nextBoletoNumber++;
  // A part already received by hand is not asked again.
  const amountCents = openCentsOf(installment);
  const charge: StubCharge = {
    id: chargeId,
    storeId: title.storeId,
    titleId: title.id,
    installmentId: installment.id,
    status: "registrado",
    nossoNumero: nossoNumeroOf(sequence),
    seuNumero: `${title.id.replace(/\D/g, "") || "0"}-${installment.number}`,
    linhaDigitavel: typeableLine(sequence, amountCents),
    qrCodePix: account.withPix ? pixCode(sequence, amountCents) : null,
    amountCents,
    listAmountCents: null,
    dueDate: installment.dueDate,
    environment: account.environment,
    paidAt: null,
    paidAmountCents: null,
    settlementId: null,
    settlementSkippedReason: null,
    reminderSentAt: null,
    registeredAt: new Date().toISOString(),
  };
  billing.charges.push(charge);
  return charge;
}

/**
 * The bank reports the boleto paid in full: finance books the settlement into the agreement's
 * account (the cash drawer when none is set), on the day it was paid, or today when that day's month
 * is closed (a closed month's figures stay as they were). A homologation boleto never reaches finance.
 */
export function payCharge(finance: FinanceState, charge: StubCharge, paidAt: string, cashAccountId: string | null = null): void {
  charge.status = "liquidado";
  charge.paidAt = paidAt;
  charge.paidAmountCents = charge.amountCents;
  if (charge.environment === "homologacao") {
    charge.settlementSkippedReason = "homologacao";
    return;
  }
  const installment = finance.titles.flatMap((title) => title.installments).find((candidate) => candidate.id === charge.installmentId);
  if (!installment) return;
  // A payment finance cannot take: the instalment was cancelled, or received by hand after the
  // boleto was registered (the boleto asked only for what was open then).
  if (installment.status === "cancelada") {
    charge.settlementSkippedReason = "cancelada";
    return;
  }
  if (openCentsOf(installment) < charge.amountCents) {
    charge.settlementSkippedReason = "ja_quitada";
    return;
  }
  charge.settlementId = `stl-${charge.id}`;
  installment.paidCents += charge.amountCents;
  if (installment.paidCents >= installment.amountCents) installment.status = "paga";
  finance.settlements.push({
    id: charge.settlementId, storeId: charge.storeId, titleId: charge.titleId, installmentId: installment.id, kind: "payment",
    amountCents: charge.amountCents, settledAt: openDayFor({ finance, storeId: charge.storeId }, shopToday(new Date(paidAt))), cashAccountId: cashAccountId ?? "acc-caixa",
    method: "boleto", reversesId: null, reversalReason: null, parentSettlementId: null,
  });
}
