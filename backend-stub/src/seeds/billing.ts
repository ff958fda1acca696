// Billing of the demo store: a Sicoob agreement in homologation with Pix, and receivable titles
// with boletos in every state — a title with none yet, a booklet of three already registered (one
// paid, one cancelled, one open), a title whose customer lacks what a boleto needs, and a single
// installment. Due dates are relative to the reset, so they never fall in the past. The lean store
// has no agreement. Functions, so every reset hands out fresh records.

import { SEED_STORE_ID } from "../seeds.js";
import { nossoNumeroOf } from "../billing/bank.js";
import { shopDayPlus } from "../shop-day.js";
import { emptyBillingSetup } from "../billing/setup-records.js";
import type { BillingState, StubBillingAccount, StubCharge, StubReceivableTitle } from "../billing/records.js";

function seedBillingAccount(): StubBillingAccount {
  return {
    provider: "sicoob",
    environment: "homologacao",
    numeroCliente: 123456,
    numeroContaCorrente: 987654,
    codigoModalidade: 1,
    numeroContratoCobranca: null,
    cashAccountId: null,
    withPix: true,
    numeroCarteira: 17,
    numeroVariacaoCarteira: null,
    agencia: null,
    nextTituloNumero: null,
    afterDueAction: null,
    afterDueDays: null,
    hasClientId: true,
    hasClientSecret: true,
    hasCertificate: true,
    hasAppKey: false,
  };
}

function seededCharge(title: StubReceivableTitle, index: number, sequence: number, fields: Partial<StubCharge>): StubCharge {
  const installment = title.installments[index]!;
  return {
    id: `chg-${sequence}`,
    storeId: title.storeId,
    titleId: title.id,
    installmentId: installment.id,
    status: "registrado",
    nossoNumero: nossoNumeroOf(sequence),
    seuNumero: `2-${installment.number}`,
    linhaDigitavel: `75691.${sequence}0001 01000.000007 00000.${sequence}00001 1 1000000${installment.amountCents}`,
    qrCodePix: `00020101021226910014br.gov.bcb.pix2569pix.banco.test/qr/v2/cobv/${sequence}5204000053039865802BR6304ABCD`,
    amountCents: installment.amountCents,
    listAmountCents: null,
    dueDate: installment.dueDate,
    environment: "homologacao",
    paidAt: null,
    paidAmountCents: null,
    settlementId: null,
    settlementSkippedReason: null,
    reminderSentAt: null,
    registeredAt: new Date(Date.now() - 24 * 3600_000).toISOString(),
    ...fields,
  };
}

// The titles belong to finance; billing registers boletos for them.
export function seedBilling(titles: StubReceivableTitle[]): BillingState {
  const booklet = titles[1]!;
  const paidAt = new Date(Date.now() - 3600_000).toISOString();
  booklet.installments[0]!.status = "paga";
  return {
    accounts: new Map([[SEED_STORE_ID, seedBillingAccount()]]),
    charges: [
      seededCharge(booklet, 0, 901, { status: "liquidado", paidAt, paidAmountCents: 20000, settlementSkippedReason: "homologacao" }),
      seededCharge(booklet, 1, 902, { status: "baixado" }),
      seededCharge(booklet, 2, 903, {}),
    ],
    sendLogs: [
      { id: "log-1", storeId: SEED_STORE_ID, titleId: booklet.id, channel: "email", auto: true, recipient: "compras@paoquente.test", count: 3, sentAt: new Date(Date.now() - 20 * 3600_000).toISOString() },
    ],
    shareTokens: [],
    emailDelivery: "sent",
    bankRefusals: new Map(),
    bankPayments: new Map(),
    nextBoletoNumber: 1001,
    setup: emptyBillingSetup(),
    site: seedSiteBoletos(),
  };
}

// Boletos issued on the bank's site of the demo store: one for João's first instalment of "Pedido
// 12" (same amount), one for him with an amount no instalment has, and one whose payer is no
// customer. Only a Banco do Brasil agreement scans them.
function seedSiteBoletos(): BillingState["site"] {
  const site = (nossoNumero: string, payerName: string | null, payerDocument: string | null, amountCents: number, dueIn: number, issuedAgo: number) => ({
    storeId: SEED_STORE_ID, nossoNumero, payerName, payerDocument, amountCents, dueDate: shopDayPlus(dueIn), issuedOn: shopDayPlus(-issuedAgo), status: "registrado" as const, attached: false,
  });
  return {
    boletos: [
      site("00031285570000000501", "João da Silva", "52998224725", 10000, 10, 5),
      site("00031285570000000502", "João da Silva", "52998224725", 4321, 20, 40),
      site("00031285570000000503", null, null, 7000, 15, 70),
    ],
    scans: new Map(),
    readsWhileRunning: 1,
    failNextScan: null,
  };
}
