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
const jsonBody = (method: string, body: unknown): RequestInit => ({ method, body: JSON.stringify(body) });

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
  consumeServiceOrderItem: (id: string, request: ServiceOrderConsumeRequest) =>
    apiJson<ServiceOrder>(orderPath(id) + "/consume", jsonBody("POST", request)),
  setServiceOrderStatus: (id: string, status: ServiceOrderStatus) =>
    apiJson<ServiceOrder>(orderPath(id) + "/status", jsonBody("POST", { status })),
  billServiceOrder: (id: string, payments: ServiceOrderPayment[]) =>
    apiJson<ServiceOrder>(orderPath(id) + "/bill", jsonBody("POST", { payments })),
  getServiceOrderReport: (from: string, to: string) =>
    apiJson<ServiceOrderMarginReport>("/service-orders/report" + buildQuery({ from, to })),
};
