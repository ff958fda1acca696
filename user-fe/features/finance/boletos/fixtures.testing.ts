// Small records for the tests of the accounts page and its boletos.

import type { BoletoCharge, BoletoPreview } from "@/features/billing";
import type { FinanceInstallment } from "../records";

export const row = (fields: Partial<FinanceInstallment> = {}): FinanceInstallment => ({
  id: "i1", titleId: "t1", direction: "receivable", description: "Pedido 12", partyType: "customer", partyId: "c1", partyName: "João da Silva",
  number: 1, installmentCount: 1, dueDate: "2030-03-10", amount: 100, paidAmount: 0, dueAmount: 100, status: "open", overdue: false,
  cancelReason: null, expectedMethod: null, lastSettledAt: null, latePenaltyPercent: null, monthlyInterestPercent: null, ...fields,
});

export const slip = (fields: Partial<BoletoCharge> = {}): BoletoCharge => ({
  id: "c1", installmentId: "i1", status: "registrado", nossoNumero: "00000000000000001001", seuNumero: "1-1", linhaDigitavel: "75691.00001 00000.000001",
  qrCodePix: null, amount: 100, listAmount: null, dueDate: "2030-03-10", environment: "producao", paidAt: null, paidAmount: null, settlementId: null,
  settlementSkippedReason: null, reminderSentAt: null, ...fields,
});

export const boletoPreview = (fields: Partial<BoletoPreview> = {}): BoletoPreview => ({
  amount: 100, listAmount: null, dueDate: "2030-03-10", latePenaltyPercent: 2, monthlyInterestPercent: 1, afterDue: null,
  payer: { name: "João da Silva", document: "52998224725", address: "Rua A, 10", neighborhood: "Centro", city: "Campinas", state: "SP", email: "joao@cliente.test" },
  bank: "Sicoob", beneficiary: "Loja Demo", environment: "producao", problems: [], ...fields,
});
