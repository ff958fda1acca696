// The inventory's records as the back-end exchanges them: stock movements and the NF-e import.

import type { InventoryMovement, InventoryMovementList, InventoryMovementQuery, InventoryMovementType } from "@/shared/records";

export type { InventoryMovement, InventoryMovementList, InventoryMovementQuery, InventoryMovementType };

interface InventoryMovementUnitItem {
  // Made on the device (UUID v7) when the entry is recorded offline, so the unit can be sold at once.
  id?: string;
  attributeValues: { attributeId: string; value: string }[];
}

interface InventoryMovementRequestItem {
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

type NfeItemMappingStatus = "vinculado" | "novo" | "revisar";

type NfeItemMatchBy = "ean" | "codigo_fornecedor";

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

type NfeConfirmItem = { itemNumber: number; productId: string } | { itemNumber: number; skip: true };

export interface NfeConfirmPayload {
  entryDate: string;
  items: NfeConfirmItem[];
}
