// The inventory's records as the back-end exchanges them: stock movements and the NF-e import.

import type { InventoryMovement, InventoryMovementList, InventoryMovementQuery, InventoryMovementType } from "@/shared/records";

export type { InventoryMovement, InventoryMovementList, InventoryMovementQuery, InventoryMovementType };

export interface InventoryMovementUnitItem {
  // Made on the device (UUID v7) when the entry is recorded offline, so the unit can be sold at once.
  id?: string;
  attributeValues: { attributeId: string; value: string }[];
}

export interface InventoryMovementRequestItem {
  productId: string;
  quantity: number;
  cost: number;
  unitItems?: InventoryMovementUnitItem[];
}

export interface InventoryMovementRequest {
  date: string;
  type: "entrada";
  items: InventoryMovementRequestItem[];
  // Left out online when empty; null when recorded offline.
  reason?: string | null;
  notes?: string | null;
}

export const NfeItemMappingStatus = { LINKED: "vinculado", NEW: "novo", REVIEW: "revisar" } as const;
export type NfeItemMappingStatus = (typeof NfeItemMappingStatus)[keyof typeof NfeItemMappingStatus];

export const NfeItemMatchBy = { EAN: "ean", SUPPLIER_CODE: "codigo_fornecedor" } as const;
export type NfeItemMatchBy = (typeof NfeItemMatchBy)[keyof typeof NfeItemMatchBy];

export interface NfeImportItem {
  id: string;
  itemNumber: number;
  description: string;
  supplierCode: string;
  ean: string;
  ncm: string;
  cfop: string;
  quantity: number;
  unit: string;
  unitPrice: number;
  // Acquisition cost per unit: invoice price plus IPI, ST and freight, minus discount.
  unitCost: number;
  totalCost: number;
  note?: string | null;
  mappingStatus: NfeItemMappingStatus;
  linkedProductId?: string | null;
  linkedProductName?: string | null;
  matchedBy?: NfeItemMatchBy | null;
}

export interface NfeInstallment {
  number: string;
  dueDate: string;
  amount: number;
}

export interface NfeImport {
  nfNumber: string;
  series: string;
  accessKey: string;
  homologation: boolean;
  supplier: string;
  supplierId: string | null;
  supplierCnpj: string;
  issueDate: string;
  entryDate: string;
  totalValue: number;
  items: NfeImportItem[];
  installments: NfeInstallment[];
}

export interface NfeItemDecision {
  productId?: string;
  productName?: string;
  skip: boolean;
}

export type NfeConfirmItem = { itemNumber: number; productId: string } | { itemNumber: number; skip: true };

export interface NfeConfirmPayload {
  entryDate: string;
  items: NfeConfirmItem[];
}
