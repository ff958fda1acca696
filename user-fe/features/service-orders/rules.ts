// The order page's decisions, from the order shown: what it offers, what a change sends, what it
// prints and what the customer's message says. Pure, so the tables in rules.test.ts pin them.

import { amountProblem, BOUND_TEXTS, formatCurrency, formatDate, lineTotalCents, quantityProblem, toCents } from "@/shared/format";
import type { QuoteDocumentQuote } from "@/shared/printing";
import {
  EDITABLE_SERVICE_ORDER_STATUSES,
  isRealizedLine,
  SERVICE_ORDER_STATUS_LABELS,
  SERVICE_ORDER_TRANSITIONS,
  ServiceOrderStatus,
  type ServiceOrder,
  type ServiceOrderConsumeRequest,
  type ServiceOrderItem,
  type ServiceOrderItemInput,
  type ServiceOrderListFilters,
} from "./records";
import { SERVICE_ORDER_ACTIONS, SERVICE_ORDER_TEXTS as T } from "./texts";

export const SERVICE_ORDERS_PER_PAGE = 20;
export const SERVICE_ORDER_LIST_DEFAULTS = { statusLabel: T.chipAll as string };

const LIST_STATUSES = Object.values(ServiceOrderStatus);
export const SERVICE_ORDER_CHIPS: readonly string[] = [T.chipAll, ...LIST_STATUSES.map((status) => SERVICE_ORDER_STATUS_LABELS[status])];

// "Tudo", or a label nobody knows, sends no status at all.
export function serviceOrderListQuery(statusLabel: string): Pick<ServiceOrderListFilters, "status"> {
  return { status: LIST_STATUSES.find((status) => SERVICE_ORDER_STATUS_LABELS[status] === statusLabel) };
}

type ButtonLook = "primary" | "secondary";

export interface StatusButton {
  status: ServiceOrderStatus;
  label: string;
  look: ButtonLook;
  confirm: string | null;
}

export interface OrderActions {
  editable: boolean;
  billable: boolean;
  looseLines: ServiceOrderItem[];
  // Every status button but the cancellation, in the table's order.
  statusButtons: StatusButton[];
  // The small "Cancelar OS", when the order may still be cancelled.
  cancelButton: StatusButton | null;
}

function nextStatuses(order: Pick<ServiceOrder, "status" | "saleId">): readonly ServiceOrderStatus[] {
  const next = SERVICE_ORDER_TRANSITIONS[order.status];
  // A billed order has only its delivery left.
  return order.saleId !== null ? next.filter((status) => status === ServiceOrderStatus.ENTREGUE) : next;
}

export function orderActions(order: Pick<ServiceOrder, "status" | "saleId" | "items">): OrderActions {
  const billable = (order.status === ServiceOrderStatus.PRONTA || order.status === ServiceOrderStatus.ENTREGUE) && order.saleId === null;
  const next = nextStatuses(order);
  const statusButtons = next
    .filter((status) => status !== ServiceOrderStatus.CANCELADA)
    .map((status): StatusButton => {
      const action = SERVICE_ORDER_ACTIONS[status as keyof typeof SERVICE_ORDER_ACTIONS];
      const goingBack = status === ServiceOrderStatus.EM_EXECUCAO && order.status === ServiceOrderStatus.PRONTA;
      return {
        status,
        label: goingBack ? SERVICE_ORDER_ACTIONS.em_execucao.backLabel : action.label,
        look: billable || goingBack ? "secondary" : "primary",
        confirm: action.confirm,
      };
    });
  return {
    editable: EDITABLE_SERVICE_ORDER_STATUSES.includes(order.status),
    billable,
    looseLines: order.items.filter((item) => isRealizedLine(item) && item.productId === null),
    statusButtons,
    cancelButton: next.includes(ServiceOrderStatus.CANCELADA)
      ? { status: ServiceOrderStatus.CANCELADA, label: SERVICE_ORDER_ACTIONS.cancelada.label, look: "secondary", confirm: SERVICE_ORDER_ACTIONS.cancelada.confirm }
      : null,
  };
}

export function looseLinesText(loose: readonly ServiceOrderItem[]): string {
  return T.looseLines(loose.map((item) => item.description).join(", "));
}

export function statusNotice(status: ServiceOrderStatus): string {
  return status === ServiceOrderStatus.ABERTA ? "" : SERVICE_ORDER_ACTIONS[status].notice;
}

const sortedLines = (order: Pick<ServiceOrder, "items">) => [...order.items].sort((a, b) => a.position - b.position);

// Every unconsumed line the order keeps; consumed ones are never sent.
function openLines(order: Pick<ServiceOrder, "items">): ServiceOrderItemInput[] {
  return sortedLines(order)
    .filter((item) => item.consumedAt === null)
    .map((item) => ({
      id: item.id,
      ...(item.productId === null ? {} : { productId: item.productId }),
      description: item.description,
      kind: item.kind,
      quantity: item.quantity,
      unitPrice: item.unitPrice,
    }));
}

export function itemsWithout(order: Pick<ServiceOrder, "items">, lineId: string): ServiceOrderItemInput[] {
  return openLines(order).filter((line) => line.id !== lineId);
}

export interface NewLine {
  productId: string | null;
  description: string;
  kind: ServiceOrderItem["kind"];
  quantity: number;
  unitPrice: number;
}

export function itemsWith(order: Pick<ServiceOrder, "items">, line: NewLine): ServiceOrderItemInput[] {
  const added: ServiceOrderItemInput = {
    ...(line.productId === null ? {} : { productId: line.productId }),
    description: line.description.trim(),
    kind: line.kind,
    quantity: line.quantity,
    unitPrice: line.unitPrice,
  };
  return [...openLines(order), added];
}

// A cost left at 0 means "the catalogue's cost of today".
export function consumePartRequest(itemId: string, quantity: number, typedCost: number): ServiceOrderConsumeRequest {
  return { itemId, quantity, unitCost: typedCost > 0 ? typedCost : null };
}

export interface PlannedRow {
  label: string;
  planned: number;
  realised: number;
  strong: boolean;
}

const discountOf = (labor: number, parts: number, total: number) => Math.max(0, toCents(labor) + toCents(parts) - toCents(total)) / 100;

export function plannedRows(order: ServiceOrder): PlannedRow[] {
  return [
    { label: T.rowLabor, planned: order.estimatedLaborTotal, realised: order.laborTotal, strong: false },
    { label: T.rowParts, planned: order.estimatedPartsTotal, realised: order.partsTotal, strong: false },
    {
      label: T.rowDiscount,
      planned: -discountOf(order.estimatedLaborTotal, order.estimatedPartsTotal, order.estimatedTotal),
      realised: -discountOf(order.laborTotal, order.partsTotal, order.total),
      strong: false,
    },
    { label: T.rowTotal, planned: order.estimatedTotal, realised: order.total, strong: true },
  ];
}

export type Difference = { kind: "same" } | { kind: "up" | "down"; amount: number };

// Realised − planned; below half a centavo either way it reads "igual".
export function differenceOf(row: Pick<PlannedRow, "planned" | "realised">): Difference {
  const amount = row.realised - row.planned;
  if (Math.abs(amount) < 0.005) return { kind: "same" };
  return { kind: amount > 0 ? "up" : "down", amount: Math.round(amount * 100) / 100 };
}

const capitalised = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

export function buildServiceOrderMessage(
  order: Pick<ServiceOrder, "status" | "number" | "total" | "customer" | "asset">,
  tradeName: string | null | undefined,
): string {
  const firstName = (order.customer?.name ?? "").trim().split(" ")[0] ?? "";
  const thing = order.asset?.description || "serviço";
  const sentence =
    order.status === ServiceOrderStatus.PRONTA
      ? `seu ${thing} está pronto para retirada.`
      : order.status === ServiceOrderStatus.ENTREGUE
        ? `obrigado pela confiança! Seu ${thing} foi entregue.`
        : `seu ${thing} está em atendimento conosco.`;
  const greeting = "Olá" + (firstName === "" ? "" : `, ${firstName}`) + "! " + capitalised(sentence);
  const heading = `*OS Nº ${order.number}*` + (tradeName ? ` - ${tradeName}` : "");
  return [greeting, heading, `Total: ${formatCurrency(order.total)}`].join("\n");
}

function assetFieldValue(asset: ServiceOrder["asset"]): string {
  if (!asset) return "";
  return [asset.identifier ?? "", asset.description].filter((part) => part.trim() !== "").join(" · ");
}

export function assetNoun(nounSingular: string | null | undefined): string {
  return nounSingular && nounSingular.trim() !== "" ? nounSingular : T.defaultNoun;
}

export function printDateLine(order: Pick<ServiceOrder, "openedAt" | "deliveredAt">): string {
  return T.printOpenedAt(formatDate(order.openedAt)) + (order.deliveredAt ? T.printDeliveredAt(formatDate(order.deliveredAt)) : "");
}

// The printed order is what was realised: labour and consumed parts, with the asset as the first
// extra field; no validity, delivery time or payment terms.
export function printedOrder(order: ServiceOrder, noun: string): QuoteDocumentQuote {
  const asset = assetFieldValue(order.asset);
  const assetField = order.asset && asset !== "" ? [{ key: "asset", label: noun, value: asset }] : [];
  return {
    number: order.number,
    createdAt: order.openedAt,
    validUntil: null,
    items: sortedLines(order)
      .filter(isRealizedLine)
      .map((item) => ({ productName: item.description, quantity: item.quantity, unitPrice: item.unitPrice, kind: item.kind, position: item.position })),
    subtotal: (toCents(order.laborTotal) + toCents(order.partsTotal)) / 100,
    discount: discountOf(order.laborTotal, order.partsTotal, order.total),
    total: order.total,
    notes: order.notes,
    extraFields: [...assetField, ...order.extraFields],
  };
}

/** Why a quantity and price typed in an order dialog cannot be sent, or null when they can. */
export function lineEntryProblem(quantity: number, unitPrice: number): string | null {
  const problem = quantityProblem(quantity, { integer: false }) ?? amountProblem(unitPrice);
  if (problem) return problem;
  return lineTotalCents(quantity, unitPrice) === null ? BOUND_TEXTS.lineTotalTooLarge : null;
}
