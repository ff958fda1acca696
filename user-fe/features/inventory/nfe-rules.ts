// The NF-e entry page's rules: the decisions proposed by the upload, each item's badge, the
// checks of a confirmation and its payload, and how the key and the payables are shown.

import type { NfeConfirmPayload, NfeImport, NfeImportItem, NfeInstallment, NfeItemDecision } from "./records";
import { INVENTORY_TEXTS as T } from "./texts";

export type NfeDecisions = Record<number, NfeItemDecision>;

export function initialDecisions(nfe: NfeImport): NfeDecisions {
  return Object.fromEntries(
    nfe.items.map((item) => [
      item.itemNumber,
      item.mappingStatus === "vinculado" && item.linkedProductId
        ? { productId: item.linkedProductId, productName: item.linkedProductName ?? "", skip: false }
        : { skip: false },
    ]),
  );
}

export type BadgeTone = "muted" | "success" | "warning" | "secondary";

export function itemBadge(item: NfeImportItem, decision: NfeItemDecision | undefined): { label: string; tone: BadgeTone } {
  if (decision?.skip) return { label: T.badgeSkipped, tone: "muted" };
  if (decision?.productId) {
    const proposed = item.mappingStatus === "vinculado" && decision.productId === item.linkedProductId;
    if (proposed && item.matchedBy) return { label: item.matchedBy === "ean" ? T.badgeByEan : T.badgeBySupplierCode, tone: "success" };
    return { label: T.badgeLinked, tone: "success" };
  }
  if (item.mappingStatus === "revisar") return { label: T.badgeReview, tone: "warning" };
  return { label: T.badgeChoose, tone: "secondary" };
}

const undecided = (decision: NfeItemDecision | undefined) => !decision || (!decision.skip && !decision.productId);

export function enteringCount(nfe: NfeImport, decisions: NfeDecisions): number {
  return nfe.items.filter((item) => !decisions[item.itemNumber]?.skip && decisions[item.itemNumber]?.productId).length;
}

/** The first reason the confirmation cannot go, or null. */
export function confirmRefusal(nfe: NfeImport, decisions: NfeDecisions, entryDate: string): string | null {
  const open = nfe.items.filter((item) => undecided(decisions[item.itemNumber])).length;
  if (open > 0) return T.undecided(open);
  if (enteringCount(nfe, decisions) === 0) return T.nothingLinked;
  if (entryDate.trim() === "") return T.entryDateRequired;
  if (entryDate < nfe.issueDate) return T.entryDateBeforeIssue;
  return null;
}

export function confirmPayload(nfe: NfeImport, decisions: NfeDecisions, entryDate: string): NfeConfirmPayload {
  return {
    entryDate,
    items: nfe.items.map((item) => {
      const decision = decisions[item.itemNumber];
      return decision?.skip ? { itemNumber: item.itemNumber, skip: true as const } : { itemNumber: item.itemNumber, productId: decision!.productId! };
    }),
  };
}

export const formatAccessKey = (key: string) => key.replace(/\s/g, "").replace(/(.{4})(?=.)/g, "$1 ");

/** The invoice's duplicatas, or the single payable of the whole total due on the issue date. */
export function payableRows(nfe: NfeImport): NfeInstallment[] {
  return nfe.installments.length > 0 ? nfe.installments : [{ number: "1", dueDate: nfe.issueDate, amount: nfe.totalValue }];
}

export const chooseProduct = (decision: NfeItemDecision | undefined, product: { id: string; name: string }): NfeItemDecision => ({ ...decision, productId: product.id, productName: product.name, skip: false });
export const toggleSkip = (decision: NfeItemDecision | undefined, skip: boolean): NfeItemDecision => ({ ...(decision ?? {}), skip });
