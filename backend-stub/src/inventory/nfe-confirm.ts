// Booking a confirmed NF-e: the payload's decisions checked against the invoice, then the stock of
// each linked item, the supplier when it is new, the supplier codes for the next import and the
// payables (the duplicatas, or one payable of the total due on the issue date). Every check runs
// before the first write.

import { randomUUID } from "node:crypto";
import { isRealDay } from "../dates.js";
import { HttpError } from "../errors.js";
import { bookPurchasePayable, purchasePayables } from "../finance/purchase-titles.js";
import { toCents } from "../purchases/payables.js";
import { newId } from "../fields.js";
import type { StubSupplier, PurchasingState } from "../purchases/records.js";
import type { Product } from "../records.js";
import { tracksStock, type StockMovementRecord } from "./movements.js";
import { enterStock, refuseFractionalUnits } from "./units.js";
import { unitCost } from "./nfe-proposal.js";
import type { NfeDocument, NfeDocumentItem } from "./nfe-read.js";
import { supplierCodeKey, type NfeState } from "./nfe-state.js";
import type { CatalogueState } from "../catalogue/records.js";
import type { FinanceState } from "../finance/records.js";
import { startOfShopDay } from "../shop-day.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { products: Product[]; catalogue: CatalogueState; stockMovements: StockMovementRecord[]; nfe: NfeState; purchasing: PurchasingState; finance: FinanceState };

const ENTRY_DATE_MISSING_MESSAGE = "Informe a data de entrada.";
const ENTRY_DATE_BEFORE_ISSUE_MESSAGE = "A data de entrada não pode ser anterior à emissão.";
const NOTHING_LINKED_MESSAGE = "Escolha o produto de pelo menos um item da nota.";
const DECISIONS_MISMATCH_MESSAGE = "Informe, na ordem da nota, o produto de cada item ou que ele não entra no estoque.";
const PAYLOAD_MISSING_MESSAGE = "Envie as decisões da entrada (payload).";

type Body = Record<string, unknown>;
const invalid = (message: string) => new HttpError(422, message);
const isRecord = (value: unknown): value is Body => typeof value === "object" && value !== null && !Array.isArray(value);

interface NfeDecisionLine {
  item: NfeDocumentItem;
  product: Product | null;
}

export interface NfeConfirmation {
  entryDate: string;
  lines: NfeDecisionLine[];
}

export function readConfirmation(state: State, storeId: string, document: NfeDocument, payloadText: unknown): NfeConfirmation {
  let payload: unknown;
  try {
    payload = typeof payloadText === "string" ? JSON.parse(payloadText) : undefined;
  } catch {
    payload = undefined;
  }
  if (!isRecord(payload)) throw invalid(PAYLOAD_MISSING_MESSAGE);
  const entryDate = typeof payload.entryDate === "string" ? payload.entryDate.trim() : "";
  if (entryDate === "") throw invalid(ENTRY_DATE_MISSING_MESSAGE);
  if (!isRealDay(entryDate)) throw invalid(ENTRY_DATE_MISSING_MESSAGE);
  if (entryDate < document.issueDate) throw invalid(ENTRY_DATE_BEFORE_ISSUE_MESSAGE);
  const decisions = Array.isArray(payload.items) ? payload.items : [];
  if (decisions.length !== document.items.length) throw invalid(DECISIONS_MISMATCH_MESSAGE);
  const lines = document.items.map((item, index): NfeDecisionLine => {
    const decision = decisions[index];
    if (!isRecord(decision) || decision.itemNumber !== item.itemNumber) throw invalid(DECISIONS_MISMATCH_MESSAGE);
    if (decision.skip === true) return { item, product: null };
    const product = state.products.find((candidate) => candidate.id === decision.productId && candidate.storeId === storeId);
    if (!product) throw invalid(`Item ${item.itemNumber}: produto não encontrado.`);
    if (!tracksStock(product)) throw invalid(`"${product.name}" não controla estoque.`);
    refuseFractionalUnits(product, item.quantity, `Item ${item.itemNumber}: `);
    return { item, product };
  });
  if (lines.every((line) => line.product === null)) throw invalid(NOTHING_LINKED_MESSAGE);
  return { entryDate, lines };
}

function supplierFor(state: State, storeId: string, document: NfeDocument): StubSupplier {
  const known = state.purchasing.suppliers.find((supplier) => supplier.storeId === storeId && supplier.document === document.issuerCnpj);
  if (known) return known;
  const created: StubSupplier = { id: newId("sup"), storeId, name: document.issuerName, document: document.issuerCnpj, active: true };
  state.purchasing.suppliers.push(created);
  return created;
}

export function bookNfe(state: State, storeId: string, document: NfeDocument, confirmation: NfeConfirmation, operator: string) {
  const importId = randomUUID();
  const supplier = supplierFor(state, storeId, document);
  // The entry is dated at the start of the shop's day it names.
  const date = new Date(startOfShopDay(confirmation.entryDate)).toISOString();
  const createdAt = new Date().toISOString();
  for (const { item, product } of confirmation.lines) {
    if (!product) continue;
    const cost = unitCost(item);
    enterStock(state, { product, quantity: item.quantity, cost, nfNumber: document.nfNumber, supplier: supplier.name, operator, date, sourceId: importId });
    if (item.supplierCode !== "") state.nfe.supplierCodes.set(supplierCodeKey(storeId, document.issuerCnpj, item.supplierCode), product.id);
  }
  const parts = document.installments.length > 0 ? document.installments : [{ number: "1", dueDate: document.issueDate, amount: document.totalValue }];
  // The payables are one finance title with the invoice behind it; it counts in the month the
  // goods entered the store (the entry date confirmed), not the month the supplier issued it.
  bookPurchasePayable(state, {
    storeId,
    purchaseId: importId,
    supplierId: supplier.id,
    description: `NF-e ${document.nfNumber} — ${supplier.name}`,
    date: confirmation.entryDate,
    documentType: "nota_fiscal",
    parts: parts.map((part) => ({ dueDate: part.dueDate, amountCents: toCents(part.amount) })),
  });
  state.nfe.imports.push({ id: importId, storeId, accessKey: document.accessKey, nfNumber: document.nfNumber, supplierId: supplier.id, entryDate: confirmation.entryDate, importedAt: createdAt });
  return {
    id: importId,
    accessKey: document.accessKey,
    nfNumber: document.nfNumber,
    supplierId: supplier.id,
    entryDate: confirmation.entryDate,
    items: confirmation.lines.filter((line) => line.product !== null).length,
    payables: purchasePayables(state, importId),
  };
}
