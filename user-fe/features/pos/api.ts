// The customer created at the counter goes to the customer register as it is.

import type { Customer, CustomerType } from "@/shared/records";
import { customersApi } from "@/features/customers/api";

export interface QuickCustomer {
  type: CustomerType;
  name: string;
  document: string | null;
  phone: string | null;
  email: string | null;
}

export const posApi = {
  createCustomer: (customer: QuickCustomer): Promise<Customer> => customersApi.createCustomer({ ...customer, address: null, active: true }),
};
