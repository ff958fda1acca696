// The customer created at the counter.

import { apiJson } from "@/shared/api";
import type { Customer, CustomerType } from "@/shared/records";

export interface QuickCustomer {
  type: CustomerType;
  name: string;
  document: string | null;
  phone: string | null;
  email: string | null;
}

export const posApi = {
  createCustomer: (customer: QuickCustomer) =>
    apiJson<Customer>("/customers", { method: "POST", body: JSON.stringify({ ...customer, address: null, active: true }) }),
};
