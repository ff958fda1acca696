// The catalogue and the register over the server's API: what the counter uses while this
// computer does not sell offline. Thin calls; the pages decide what a failure means.

import { apiJson, buildQuery, pathSegment } from "@/shared/api";
import type {
  CashCloseRequest,
  CashWriteAnswer,
  CurrentCashRegister,
  Customer,
  Product,
  ProductItem,
} from "@/shared/records";
import type { CatalogSource, RegisterSource, RegisterWriteResult, SellerOption, UnitPage } from "./sources";

const blankToUndefined = (value: string | undefined) => (value === undefined || value.trim() === "" ? undefined : value);

const productPath = (productId: string) => "/products/" + pathSegment(productId);
const sessionPath = (sessionId: string) => "/cash-register/sessions/" + pathSegment(sessionId);

function post<T>(path: string, body: unknown): Promise<T> {
  return apiJson<T>(path, { method: "POST", body: JSON.stringify(body) });
}

export const onlineCatalog: CatalogSource = {
  local: false,
  products: (search, barcode) =>
    apiJson<Product[]>("/pos/products" + buildQuery({ search: blankToUndefined(search), barcode: blankToUndefined(barcode) })),
  availableUnits: async (productId, pageSize) => {
    const page = await apiJson<{ data: ProductItem[]; total: number }>(
      productPath(productId) + "/items" + buildQuery({ status: "available", page: 1, perPage: pageSize }),
    );
    return { data: page.data, total: page.total, page: 1, perPage: pageSize } satisfies UnitPage;
  },
  searchUnits: (productId, text) =>
    apiJson<ProductItem[]>(productPath(productId) + "/items/search" + buildQuery({ q: text })),
  searchCustomers: (text) => apiJson<Customer[]>("/customers/search" + buildQuery({ q: text })),
  sellers: async () => {
    const people = await apiJson<SellerOption[]>("/users/sellers");
    return people.map(({ id, name, maxDiscountPercent }) => ({ id, name, maxDiscountPercent: maxDiscountPercent ?? null }));
  },
};

const answered = (answer: CashWriteAnswer): RegisterWriteResult => ({
  id: answer.id,
  number: answer.number ?? null,
  queued: false,
});

export const onlineRegister: RegisterSource = {
  local: false,
  current: () => apiJson<CurrentCashRegister>("/cash-register/current"),
  open: async ({ openingChange, shift, notes }) => {
    const body: Record<string, unknown> = { openingChange };
    if (shift && shift.trim() !== "") body.shift = shift.trim();
    if (notes && notes.trim() !== "") body.notes = notes.trim();
    return answered(await post<CashWriteAnswer>("/cash-register/sessions", body));
  },
  movement: async (sessionId, { kind, amount, note, idempotencyKey }) => {
    const body: Record<string, unknown> = { kind, amount, idempotencyKey };
    if (note && note.trim() !== "") body.note = note.trim();
    return answered(await post<CashWriteAnswer>(sessionPath(sessionId) + "/movements", body));
  },
  close: async (sessionId, request: CashCloseRequest) =>
    answered(await post<CashWriteAnswer>(sessionPath(sessionId) + "/close", request)),
};
