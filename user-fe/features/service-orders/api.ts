import { apiJson, buildQuery, pathSegment } from "@/shared/api";
import type {
  ServiceOrder,
  ServiceOrderConsumeRequest,
  ServiceOrderItemsUpdate,
  ServiceOrderListAnswer,
  ServiceOrderListFilters,
  ServiceOrderMarginReport,
  ServiceOrderPayment,
  ServiceOrderStatus,
} from "./records";

export * from "./records";

const orderPath = (id: string) => "/service-orders/" + pathSegment(id);
// Consuming and billing move stock and money: their key is kept across the retries of one submission.
export interface WriteOptions {
  idempotencyKey?: string;
}

const jsonBody = (method: string, body: unknown, { idempotencyKey }: WriteOptions = {}): RequestInit => ({
  method,
  body: JSON.stringify(body),
  ...(idempotencyKey ? { headers: { "Idempotency-Key": idempotencyKey } } : {}),
});

export const serviceOrdersApi = {
  listServiceOrders: (filters: ServiceOrderListFilters = {}) =>
    apiJson<ServiceOrderListAnswer>(
      "/service-orders" +
        buildQuery({ status: filters.status, quoteId: filters.quoteId, page: filters.page, perPage: filters.perPage }),
    ),
  getServiceOrder: (id: string) => apiJson<ServiceOrder>(orderPath(id)),
  createServiceOrder: (quoteId: string) => apiJson<ServiceOrder>("/service-orders", jsonBody("POST", { quoteId })),
  updateServiceOrderItems: (id: string, update: ServiceOrderItemsUpdate) =>
    apiJson<ServiceOrder>(orderPath(id), jsonBody("PATCH", update)),
  consumeServiceOrderItem: (id: string, request: ServiceOrderConsumeRequest, options?: WriteOptions) =>
    apiJson<ServiceOrder>(orderPath(id) + "/consume", jsonBody("POST", request, options)),
  setServiceOrderStatus: (id: string, status: ServiceOrderStatus) =>
    apiJson<ServiceOrder>(orderPath(id) + "/status", jsonBody("POST", { status })),
  billServiceOrder: (id: string, payments: ServiceOrderPayment[], options?: WriteOptions) =>
    apiJson<ServiceOrder>(orderPath(id) + "/bill", jsonBody("POST", { payments }, options)),
  getServiceOrderReport: (from: string, to: string) =>
    apiJson<ServiceOrderMarginReport>("/service-orders/report" + buildQuery({ from, to })),
};
