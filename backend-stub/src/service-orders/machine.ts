// The status machine of a service order, as the server performs it, with its refusals.

import { HttpError } from "../errors.js";
import type { ServiceOrderStatus, StubServiceOrder } from "./records.js";

const SERVICE_ORDER_TRANSITIONS: Readonly<Record<ServiceOrderStatus, readonly ServiceOrderStatus[]>> = {
  aberta: ["em_execucao", "cancelada"],
  em_execucao: ["pronta", "cancelada"],
  pronta: ["entregue", "em_execucao", "cancelada"],
  entregue: [],
  cancelada: [],
};

const EDITABLE_SERVICE_ORDER_STATUSES: readonly ServiceOrderStatus[] = ["aberta", "em_execucao"];

const STATUS_NAMES: Record<ServiceOrderStatus, string> = {
  aberta: "aberta",
  em_execucao: "em execução",
  pronta: "pronta",
  entregue: "entregue",
  cancelada: "cancelada",
};

const NOT_EDITABLE_MESSAGE = "Só é possível mudar os itens de uma OS aberta ou em execução.";
const BILLED_ONLY_DELIVERY_MESSAGE = "OS já faturada: resta apenas entregar ao cliente.";

export function requireEditable(order: StubServiceOrder): void {
  if (!EDITABLE_SERVICE_ORDER_STATUSES.includes(order.status)) throw new HttpError(409, NOT_EDITABLE_MESSAGE);
}

export function requireTransition(order: StubServiceOrder, to: ServiceOrderStatus): void {
  if (order.saleId !== null && to !== "entregue") throw new HttpError(409, BILLED_ONLY_DELIVERY_MESSAGE);
  if (!SERVICE_ORDER_TRANSITIONS[order.status].includes(to)) {
    throw new HttpError(409, `Uma OS ${STATUS_NAMES[order.status]} não pode passar para ${STATUS_NAMES[to]}.`);
  }
}
