// The counter's own writes: the sale, sent with the key that makes a retry safe, and the
// customer created at the counter.

import { apiJson } from "@/shared/api";
import type { Customer, CustomerType } from "@/shared/records";
import type { CreateSaleRequest, SaleResult } from "@/features/sales";

export const IDEMPOTENCY_HEADER = "Idempotency-Key";

export interface QuickCustomer {
  type: CustomerType;
  name: string;
  document: string | null;
  phone: string | null;
  email: string | null;
}

export const posApi = {
  createSale: (request: CreateSaleRequest, idempotencyKey: string) =>
    apiJson<SaleResult>("/sales", {
      method: "POST",
      body: JSON.stringify(request),
      headers: { [IDEMPOTENCY_HEADER]: idempotencyKey },
    }),
  createCustomer: (customer: QuickCustomer) =>
    apiJson<Customer>("/customers", { method: "POST", body: JSON.stringify({ ...customer, address: null, active: true }) }),
};
