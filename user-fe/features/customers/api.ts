import { apiJson, buildQuery, pathSegment } from "@/shared/api";
import type { Customer, CustomerAddress, CustomerAsset, CustomerDeleteResult, CustomerType } from "@/shared/records";
import type { Sale } from "@/shared/records";

export type * from "@/shared/records/customer";

export interface CustomerListFilters {
  search?: string;
  type?: CustomerType;
  archived?: boolean;
  page?: number;
  perPage?: number;
}

export interface CustomerListAnswer {
  data: Customer[];
  total: number;
}

// The quotes the customer page lists; the quote records themselves belong to the quotes.
export interface CustomerQuote {
  id: string;
  number: number | string;
  createdAt: string;
  total: number;
  status: string;
  asset?: Pick<CustomerAsset, "identifier" | "description"> | null;
}

export interface CustomerBody {
  type: CustomerType;
  name: string;
  document: string | null;
  email: string | null;
  phone: string | null;
  active: boolean;
  address: CustomerAddress | null;
}

export interface CustomerAssetBody {
  identifier: string | null;
  description: string;
  attributes: Record<string, string>;
  notes: string | null;
}

type PageParams = { page?: number; perPage?: number };

const customerPath = (id: string) => "/customers/" + pathSegment(id);
const assetPath = (id: string, assetId: string) => customerPath(id) + "/assets/" + pathSegment(assetId);
const jsonBody = (method: string, body: unknown): RequestInit => ({ method, body: JSON.stringify(body) });
const present = (text: string | undefined) => (text === undefined || text.trim() === "" ? undefined : text);

export const customersApi = {
  listCustomers: (filters: CustomerListFilters = {}) =>
    apiJson<CustomerListAnswer>(
      "/customers" +
        buildQuery({
          search: present(filters.search),
          type: filters.type,
          archived: filters.archived === true ? true : undefined,
          page: filters.page,
          perPage: filters.perPage,
        }),
    ),
  searchCustomers: (q: string) => apiJson<Customer[]>("/customers/search" + buildQuery({ q })),
  getCustomer: (id: string) => apiJson<Customer>(customerPath(id)),
  createCustomer: (body: CustomerBody) => apiJson<Customer>("/customers", jsonBody("POST", body)),
  updateCustomer: (id: string, body: CustomerBody) => apiJson<Customer>(customerPath(id), jsonBody("PATCH", body)),
  deleteCustomer: (id: string) => apiJson<CustomerDeleteResult>(customerPath(id), { method: "DELETE" }),
  restoreCustomer: (id: string) => apiJson<Customer>(customerPath(id) + "/restore", { method: "POST" }),
  listCustomerSales: (id: string, params: PageParams = {}) => apiJson<{ data: Sale[] }>(customerPath(id) + "/sales" + buildQuery(params)),
  listCustomerQuotes: (id: string, params: PageParams = {}) =>
    apiJson<{ data: CustomerQuote[] }>(customerPath(id) + "/quotes" + buildQuery(params)),
  listCustomerAssets: (id: string) => apiJson<CustomerAsset[]>(customerPath(id) + "/assets"),
  createCustomerAsset: (id: string, body: CustomerAssetBody) => apiJson<CustomerAsset>(customerPath(id) + "/assets", jsonBody("POST", body)),
  updateCustomerAsset: (id: string, assetId: string, body: CustomerAssetBody) => apiJson<CustomerAsset>(assetPath(id, assetId), jsonBody("PATCH", body)),
  deleteCustomerAsset: (id: string, assetId: string) => apiJson<{ deleted: boolean }>(assetPath(id, assetId), { method: "DELETE" }),
};
