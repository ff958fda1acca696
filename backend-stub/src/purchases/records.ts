// Suppliers and purchases (their payables are finance titles).

export interface StubSupplier {
  id: string;
  storeId: string;
  name: string;
  /** CNPJ or CPF digits, or null. */
  document: string | null;
  active: boolean;
}

interface StubPurchaseLine {
  productId: string;
  productName: string;
  quantity: number;
  unitCost: number;
}

export interface StubPurchase {
  id: string;
  storeId: string;
  supplierId: string;
  supplierName: string | null;
  documentNumber: string | null;
  issueDate: string;
  dueDate: string;
  installments: number;
  items: StubPurchaseLine[];
  total: number;
  createdAt: string;
  createdByUserId: string;
}

export interface PurchasingState {
  suppliers: StubSupplier[];
  purchases: StubPurchase[];
}
