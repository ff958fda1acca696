import type { IdempotentWrite } from "@/features/inventory";
import { apiJson, buildQuery, pathSegment } from "@/shared/api";

export interface Supplier {
  id: string;
  name: string;
  // CNPJ or CPF digits.
  document: string | null;
  active: boolean;
}

interface PurchaseItem {
  productId: string;
  productName?: string;
  quantity: number;
  unitCost: number;
}

// A purchase as the list shows it.
export interface Purchase {
  id: string;
  supplierName: string | null;
  documentNumber: string | null;
  // Year-month-day.
  issueDate: string;
  items: PurchaseItem[];
  total: number;
}

// Exactly one of supplierId (an existing supplier) and supplierName (a new one, created with the purchase).
export type PurchaseRequest = ({ supplierId: string; supplierName?: never } | { supplierName: string; supplierId?: never }) & {
  documentNumber?: string;
  issueDate: string;
  dueDate: string;
  // Monthly payables from dueDate; the centavo that does not divide goes to the first.
  installments: number;
  items: PurchaseItem[];
};

export interface PurchaseListQuery {
  search?: string;
  page?: number;
  perPage?: number;
}

export interface SupplierListQuery {
  search?: string;
  perPage?: number;
}

export interface SupplierBody {
  name: string;
  document?: string;
}

export interface ListAnswer<Row> {
  data: Row[];
  total: number;
}

const present = (text: string | undefined) => (text === undefined || text.trim() === "" ? undefined : text);

export const purchasesApi = {
  // The same submission sent again after a lost answer carries the same key: the server books it once.
  createPurchase: async (body: PurchaseRequest, write: IdempotentWrite = {}): Promise<void> => {
    await apiJson<unknown>("/finance/purchases", {
      method: "POST",
      body: JSON.stringify(body),
      headers: write.idempotencyKey ? { "Idempotency-Key": write.idempotencyKey } : undefined,
    });
  },
  listPurchases: (query: PurchaseListQuery = {}) =>
    apiJson<ListAnswer<Purchase>>("/finance/purchases" + buildQuery({ search: present(query.search), page: query.page, perPage: query.perPage })),
  createSupplier: ({ name, document }: SupplierBody) =>
    apiJson<Supplier>("/finance/suppliers", { method: "POST", body: JSON.stringify(present(document) ? { name, document } : { name }) }),
  deleteSupplier: async (id: string): Promise<void> => {
    await apiJson<unknown>("/finance/suppliers/" + pathSegment(id), { method: "DELETE" });
  },
  listSuppliers: (query: SupplierListQuery = {}) =>
    apiJson<ListAnswer<Supplier>>("/finance/suppliers" + buildQuery({ search: present(query.search), perPage: query.perPage })),
};
