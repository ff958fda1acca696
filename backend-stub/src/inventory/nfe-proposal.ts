// The answer of an upload: the invoice as read, with a proposed product for each item (by its
// GTIN, else by the supplier's code remembered from an earlier entry) and the proposed entry date.

import { HttpError } from "../errors.js";
import { shopToday } from "../shop-day.js";
import type { Product, StubStore } from "../records.js";
import { NFE_OTHER_RECIPIENT_MESSAGE, type NfeDocument, type NfeDocumentItem } from "./nfe-read.js";
import { supplierCodeKey, type NfeState } from "./nfe-state.js";
import type { PurchasingState } from "../purchases/records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { stores: StubStore[]; products: Product[]; nfe: NfeState; purchasing: PurchasingState };

const NFE_ALREADY_IMPORTED_MESSAGE = "Esta NF-e já foi importada.";
const NFE_SEVERAL_BY_EAN_NOTE = "Mais de um produto da loja tem este GTIN: confira o vínculo.";

interface Match {
  mappingStatus: "vinculado" | "novo" | "revisar";
  product: Product | null;
  matchedBy: "ean" | "codigo_fornecedor" | null;
  note: string | null;
}

const storeGoods = (state: State, storeId: string) => state.products.filter((product) => product.storeId === storeId && product.type === "product");

function matchItem(state: State, storeId: string, supplierCnpj: string, item: NfeDocumentItem): Match {
  const goods = storeGoods(state, storeId);
  const byEan = item.ean === "" ? [] : goods.filter((product) => product.barcode === item.ean);
  if (byEan.length === 1) return { mappingStatus: "vinculado", product: byEan[0]!, matchedBy: "ean", note: null };
  const rememberedId = state.nfe.supplierCodes.get(supplierCodeKey(storeId, supplierCnpj, item.supplierCode));
  const remembered = goods.find((product) => product.id === rememberedId);
  if (remembered) return { mappingStatus: "vinculado", product: remembered, matchedBy: "codigo_fornecedor", note: null };
  if (byEan.length > 1) return { mappingStatus: "revisar", product: byEan[0]!, matchedBy: null, note: NFE_SEVERAL_BY_EAN_NOTE };
  return { mappingStatus: "novo", product: null, matchedBy: null, note: null };
}

export const unitCost = (item: NfeDocumentItem) => (item.quantity > 0 ? Math.round((item.costCents / item.quantity) * 100) / 10000 : 0);

/** The checks an upload and a confirmation share: the store is the recipient and the key is new. */
export function checkNfeFor(state: State, storeId: string, document: NfeDocument): void {
  const store = state.stores.find((candidate) => candidate.id === storeId);
  const cnpj = typeof store?.company?.cnpj === "string" ? store.company.cnpj.replace(/\W/g, "") : "";
  if (cnpj === "" || document.recipientDocument !== cnpj) throw new HttpError(422, NFE_OTHER_RECIPIENT_MESSAGE);
  if (state.nfe.imports.some((record) => record.storeId === storeId && record.accessKey === document.accessKey)) throw new HttpError(409, NFE_ALREADY_IMPORTED_MESSAGE);
}

export function nfeProposal(state: State, storeId: string, document: NfeDocument, now: Date) {
  const supplier = state.purchasing.suppliers.find((candidate) => candidate.storeId === storeId && candidate.document === document.issuerCnpj);
  const today = shopToday(now);
  return {
    nfNumber: document.nfNumber,
    series: document.series,
    accessKey: document.accessKey,
    homologation: document.homologation,
    supplier: document.issuerName,
    supplierId: supplier?.id ?? null,
    supplierCnpj: document.issuerCnpj,
    issueDate: document.issueDate,
    // Never before the issue: an invoice dated ahead of the shop's clock enters on its own day.
    entryDate: today < document.issueDate ? document.issueDate : today,
    totalValue: document.totalValue,
    items: document.items.map((item) => {
      const match = matchItem(state, storeId, document.issuerCnpj, item);
      return {
        id: `${document.accessKey}-${item.itemNumber}`,
        itemNumber: item.itemNumber,
        description: item.description,
        supplierCode: item.supplierCode,
        ean: item.ean,
        ncm: item.ncm,
        cfop: item.cfop,
        quantity: item.quantity,
        unit: item.unit,
        unitPrice: item.unitPrice,
        unitCost: unitCost(item),
        totalCost: item.costCents / 100,
        note: match.note,
        mappingStatus: match.mappingStatus,
        linkedProductId: match.product?.id ?? null,
        linkedProductName: match.product?.name ?? null,
        matchedBy: match.matchedBy,
      };
    }),
    installments: document.installments,
  };
}
