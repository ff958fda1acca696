// The accounts payable of a purchase or of an NF-e stock entry are finance titles like any other:
// the accounts page, the month summary and the due-soon list read them, and they are settled,
// reversed and cancelled there. One title per purchase, one installment per payable part, the
// supplier as party. There is no other record of these payables: whoever needs the payables of a
// purchase reads them from its title (`purchasePayables`).

import { newId } from "../fields.js";
import { reais } from "./money.js";
import type { DocumentType, StubFinanceInstallment, StubFinanceTitle, FinanceState } from "./records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { finance: FinanceState };

/**
 * Goods bought for resale are booked under the chart's "Fornecedores" expense, as the demo
 * store's chart has it (the title of a backfilled sale uses the "Vendas" category the same way).
 */
const SUPPLIERS_CATEGORY_ID = "cat-out-suppliers";

export interface PurchasePayable {
  storeId: string;
  /** The purchase, or the NF-e import, that these payables pay for. */
  purchaseId: string;
  supplierId: string;
  description: string;
  /** The competence date: the month in which the purchase counts as an expense. */
  date: string;
  documentType: DocumentType | null;
  parts: { dueDate: string; amountCents: number }[];
}

/** Books the payables of a purchase as one open payable title, its parts as installments. */
export function bookPurchasePayable(state: State, payable: PurchasePayable): StubFinanceTitle {
  const id = newId("tit");
  const installments: StubFinanceInstallment[] = payable.parts.map((part, index) => ({
    id: `${id}-${index + 1}`,
    number: index + 1,
    dueDate: part.dueDate,
    amountCents: part.amountCents,
    status: "aberta",
    paidCents: 0,
    expectedMethod: null,
    cancelReason: null,
  }));
  const title: StubFinanceTitle = {
    id,
    storeId: payable.storeId,
    customerId: null,
    supplierId: payable.supplierId,
    partyType: "supplier",
    description: payable.description,
    direction: "payable",
    categoryId: SUPPLIERS_CATEGORY_ID,
    date: payable.date,
    documentType: payable.documentType,
    monthlyInterestPercent: null,
    latePenaltyPercent: null,
    installments,
    purchaseId: payable.purchaseId,
  };
  state.finance.titles.push(title);
  return title;
}

/** The payables of a purchase as they stand in finance, one per installment, in order. */
export function purchasePayables(state: State, purchaseId: string) {
  return state.finance.titles
    .filter((title) => title.purchaseId === purchaseId)
    .flatMap((title) =>
      title.installments.map((installment) => ({
        id: installment.id,
        titleId: title.id,
        supplierId: title.supplierId,
        description: title.description,
        installment: installment.number,
        installments: title.installments.length,
        amount: reais(installment.amountCents),
        dueDate: installment.dueDate,
      })),
    );
}
