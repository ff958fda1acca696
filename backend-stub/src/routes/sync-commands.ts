// Applying one pushed command the way the shop's server does: a sale made offline is never
// refused for what the customer already took home (stock, units, discount, a closed register):
// it enters with warning flags. Only a command that cannot be recorded at all is rejected.

import { HttpError } from "../errors.js";
import { NO_NFCE, type SaleItemRecord } from "../sales/records.js";
import { readSaleShape, type SaleShape } from "../sales/sale-shape.js";
import type { CashCount } from "../cash-register/records.js";
import type { PushVerdict, SyncDevice, SyncIssueRecord } from "../sync/records.js";
import type { StubState } from "../state.js";
import type { StubUser } from "../records.js";
import { hasPermission } from "../guards.js";
import { MANUAL_ENTRY_PERMISSION, recordMovement, SALE_REASON } from "../inventory/movements.js";
import { openCashSession, registerOpenFor } from "../cash-register/sessions.js";
import { bookSale } from "../finance/sales.js";
import { createCustomer } from "./customers.js";
import { noteTouched } from "../state-writes.js";

export interface PushedCommand {
  id: string;
  seq: number;
  type: string;
  occurredAt: string;
  operatorUserId: string;
  payload: Record<string, unknown>;
}

type Payload = Record<string, unknown>;

class Rejection extends Error {
  constructor(readonly code: string) {
    super(code);
  }
}

const rejectWith = (code: string): never => {
  throw new Rejection(code);
};

const text = (value: unknown): string | null => (typeof value === "string" && value.trim() !== "" ? value.trim() : null);
const amount = (value: unknown): number => (typeof value === "number" && Number.isFinite(value) ? value : Number(value) || 0);
const cents = (value: number) => Math.round(value * 100);

// A sale that is not a sale at all (no lines, a payment of an unknown method or not positive, a
// discount beyond the subtotal) is refused, not recorded with a warning.
function saleShapeOf<P>(payload: Payload, productOf: (line: Payload) => P): SaleShape<P> {
  try {
    return readSaleShape(payload, productOf);
  } catch (error) {
    if (error instanceof HttpError) rejectWith("invalid_payload");
    throw error;
  }
}


// The device's store; a device is issued for a store, so one without it has nothing to record into.
const storeOf = (ctx: Context) => ctx.state.stores.find((candidate) => candidate.id === ctx.device.storeId) ?? rejectWith("invalid_payload");

interface Applied {
  result: Record<string, unknown>;
  flags: string[];
  sale?: { id: string; total: number };
  /** The day finance booked the sale's money on, when it could not be the sale's own. */
  postedOn?: string;
}

interface Context {
  state: StubState;
  device: SyncDevice;
  command: PushedCommand;
  operator: StubUser;
}

function operatorOf(state: StubState, device: SyncDevice, command: PushedCommand): StubUser {
  if (!text(command.operatorUserId)) rejectWith("operator_missing");
  const user = state.users.find((candidate) => candidate.id === command.operatorUserId);
  if (!user || !user.active) rejectWith("operator_unknown");
  if (user!.storeId !== device.storeId) rejectWith("operator_other_store");
  return user!;
}

function idOf(payload: Payload): string {
  return text(payload.id) ?? rejectWith("invalid_payload");
}

function productOf(ctx: Context, productId: unknown) {
  const product = ctx.state.products.find((candidate) => candidate.id === productId && candidate.storeId === ctx.device.storeId);
  return product ?? rejectWith("product_not_found");
}

interface SaleLine {
  productId: string;
  quantity: number;
  unitPrice: number;
  itemId: string | null;
}

// Recorded in the sales resource with the client's id, as an authorised sale without NFC-e.
function applySale(ctx: Context): Applied {
  const { state, device, command } = ctx;
  const payload = command.payload;
  const id = idOf(payload);
  if (payload.emitNFCe === true) rejectWith("nfce_offline_not_allowed");
  if (state.sales.some((sale) => sale.id === id)) rejectWith("id_conflict");

  // The same rules as POST /sales for what makes a sale; what no longer matches the store (an
  // inactive product, a changed price, stock) enters with flags instead.
  const shape = saleShapeOf(payload, (item) => productOf(ctx, item.productId));
  const lines: SaleLine[] = shape.items.map((line) => ({ productId: line.product.id, quantity: line.quantity, unitPrice: line.unitPrice, itemId: line.itemId }));
  const products = shape.items.map((line) => line.product);

  const flags = new Set<string>();
  lines.forEach((line, index) => {
    const product = products[index]!;
    if (!product.active) flags.add("product_inactive");
    if (cents(line.unitPrice) !== cents(product.price)) flags.add("price_stale");
    if (line.itemId !== null) {
      const unit = state.catalogue.items.find((candidate) => candidate.id === line.itemId && candidate.storeId === device.storeId);
      if (!unit || unit.status !== "available") flags.add("unit_conflict");
      if (unit) {
        unit.status = "sold";
        noteTouched(state, "productItems", unit.id);
      }
    }
    const moved = recordMovement(state, { product, type: "saida", quantity: line.quantity, cost: product.cost, reason: SALE_REASON, operator: ctx.operator.name, date: command.occurredAt, sourceId: id });
    if (moved && product.stock < 0) flags.add("stock_negative");
  });
  const customerId = text(payload.customerId);
  if (customerId !== null && !state.customers.some((customer) => customer.id === customerId && customer.storeId === device.storeId)) flags.add("customer_missing");
  const sessionId = text(payload.cashRegisterSessionId);
  const session = sessionId === null ? undefined : state.cashSessions.find((candidate) => candidate.id === sessionId && candidate.storeId === device.storeId);
  if (sessionId !== null && session?.status !== "open") flags.add("register_closed");

  const discount = shape.discount;
  const subtotal = shape.subtotalCents / 100;
  const sellerUserId = text(payload.sellerUserId);
  const seller = sellerUserId === null ? ctx.operator : state.users.find((user) => user.id === sellerUserId);
  if (sellerUserId !== null && (!seller || !seller.active || seller.storeId !== device.storeId)) flags.add("seller_invalid");
  if (discount > 0) {
    const limit = seller?.maxDiscountPercent;
    if (limit != null && subtotal > 0 && (discount / subtotal) * 100 > limit + 1e-9) flags.add("discount_over_limit");
    const store = state.stores.find((candidate) => candidate.id === device.storeId);
    const mayDiscount = ctx.operator.role !== "cashier" || store?.permissions.some((setting) => setting.permissionKey === "apply_discount" && setting.enabled);
    if (!mayDiscount) flags.add("discount_not_allowed");
  }
  const total = shape.totalCents / 100;
  const payments = shape.payments;
  const items: SaleItemRecord[] = lines.map((line, index) => ({
    id: `${id}-${index + 1}`,
    saleId: id,
    productId: line.productId,
    productName: products[index]!.name,
    quantity: line.quantity,
    unitPrice: line.unitPrice,
    itemId: line.itemId,
    unitCost: products[index]!.cost,
  }));
  state.sales.push({
    ...NO_NFCE,
    nfceEmissionType: 1,
    id,
    storeId: device.storeId,
    date: command.occurredAt,
    customerId,
    items,
    subtotal,
    discount,
    total,
    payments,
    paymentMethod: payments[0]?.method ?? "dinheiro",
    status: "autorizada",
    operator: ctx.operator.name,
    sellerUserId: sellerUserId ?? ctx.operator.id,
    rejectionReason: null,
    // Filed under the session it was made in, so the register's check counts it.
    cashRegisterSessionId: session?.id ?? null,
  });
  // Its money enters finance now; a day of a closed month sends it to today, and someone is told.
  const booking = bookSale(state, state.sales.at(-1)!);
  if (booking?.closedMonth) flags.add("closed_month");
  return { result: { saleId: id }, flags: [...flags], sale: { id, total }, ...(booking?.closedMonth ? { postedOn: booking.day } : {}) };
}

function applyCustomer(ctx: Context): Applied {
  const { state, device, command } = ctx;
  const payload = command.payload;
  const id = idOf(payload);
  if (state.customers.some((customer) => customer.id === id)) rejectWith("id_conflict");
  // The register's own writer: a CPF or CNPJ another customer holds is refused as online.
  try {
    createCustomer(state, device.storeId, id, payload);
    noteTouched(state, "customers", id);
  } catch (error) {
    if (error instanceof HttpError) rejectWith(error.status === 409 ? "document_taken" : "invalid_payload");
    throw error;
  }
  return { result: { customerId: id }, flags: [] };
}

function openSession(ctx: Context): Applied {
  const { state, command, operator } = ctx;
  const payload = command.payload;
  const id = idOf(payload);
  if (state.cashSessions.some((session) => session.id === id)) rejectWith("id_conflict");
  const store = storeOf(ctx);
  // Opened at the counter already, so a register open beside it is a warning, not a refusal.
  const alreadyOpen = registerOpenFor(state, store, operator);
  const opening = { id, openedAt: command.occurredAt, openingChange: amount(payload.openingChange), shift: text(payload.shift), notes: text(payload.notes) };
  const { number, date } = openCashSession(state, store, operator, opening);
  return { result: { id, number, date }, flags: alreadyOpen ? ["register_already_open"] : [] };
}

function sessionOf(ctx: Context, sessionId: unknown) {
  const session = ctx.state.cashSessions.find((candidate) => candidate.id === sessionId && candidate.storeId === ctx.device.storeId);
  return session ?? rejectWith("session_not_found");
}

function moveCash(ctx: Context): Applied {
  const { state, command, operator } = ctx;
  const payload = command.payload;
  const id = idOf(payload);
  const session = sessionOf(ctx, payload.sessionId);
  if (payload.kind !== "sangria" && payload.kind !== "suprimento") rejectWith("invalid_payload");
  if (state.cashMovements.some((movement) => movement.id === id)) rejectWith("id_conflict");
  state.cashMovements.push({
    id,
    sessionId: session.id,
    kind: payload.kind as "sangria" | "suprimento",
    amount: amount(payload.amount),
    note: text(payload.note),
    createdAt: command.occurredAt,
    userId: operator.id,
  });
  return { result: { id, sessionId: session.id, number: session.number }, flags: session.status === "open" ? [] : ["register_closed"] };
}

// The count as the register report reads it: one line per method, money as numbers.
function countsOf(raw: unknown): CashCount[] {
  if (!Array.isArray(raw)) return [];
  return (raw as Payload[])
    .filter((line) => typeof line?.method === "string")
    .map((line) => ({ method: String(line.method), countedAmount: amount(line.countedAmount) }));
}

function closeSession(ctx: Context): Applied {
  const { command } = ctx;
  const session = sessionOf(ctx, command.payload.sessionId);
  if (session.status === "closed") return { result: { id: session.id, number: session.number }, flags: ["register_closed"] };
  session.status = "closed";
  session.closedAt = command.occurredAt;
  session.closingChange = command.payload.closingChange == null ? null : amount(command.payload.closingChange);
  session.closedByUserId = ctx.operator.id;
  session.counts = countsOf(command.payload.counts);
  session.notes = text(command.payload.notes) ?? session.notes;
  return { result: { id: session.id, number: session.number }, flags: [] };
}

// A stock entry (or exit) made on a computer without internet: recorded through the movement
// store like an online one; the units of a serialized entry keep the ids made on the device, so
// a unit sold offline before the push finds its unit here.
function moveStock(ctx: Context): Applied {
  const { state, device, command, operator } = ctx;
  const payload = command.payload;
  if (!Array.isArray(payload.items) || payload.items.length === 0) rejectWith("invalid_payload");
  const type = payload.type === "saida" ? "saida" : "entrada";
  const items = payload.items as Payload[];
  const products = items.map((item) => productOf(ctx, item.productId));
  const newUnitIds = type === "entrada" ? items.flatMap((item) => (Array.isArray(item.unitItems) ? (item.unitItems as Payload[]) : []).map((unit) => text(unit.id) ?? rejectWith("invalid_payload"))) : [];
  if (new Set(newUnitIds).size !== newUnitIds.length || newUnitIds.some((unitId) => state.catalogue.items.some((unit) => unit.id === unitId))) rejectWith("id_conflict");
  const flags = new Set<string>();
  const store = state.stores.find((candidate) => candidate.id === device.storeId) ?? null;
  if (!hasPermission(operator, store, MANUAL_ENTRY_PERMISSION)) flags.add("not_allowed");
  const id = text(payload.id) ?? command.id;
  const date = text(payload.date) ?? command.occurredAt;
  items.forEach((item, index) => {
    const product = products[index]!;
    const cost = item.cost == null ? null : amount(item.cost);
    recordMovement(state, { product, type, quantity: amount(item.quantity), cost, reason: text(payload.reason), notes: text(payload.notes), operator: operator.name, date, sourceId: id });
    if (product.stock < 0) flags.add("stock_negative");
    if (type === "entrada" && Array.isArray(item.unitItems)) {
      for (const unit of item.unitItems as Payload[]) {
        const values = Array.isArray(unit.attributeValues) ? (unit.attributeValues as Payload[]) : [];
        state.catalogue.items.push({
          id: text(unit.id)!,
          storeId: device.storeId,
          productId: product.id,
          status: "available",
          cost,
          createdAt: command.occurredAt,
          attributeValues: values.map((value) => ({ attributeId: String(value.attributeId), value: String(value.value ?? "") })),
        });
        noteTouched(state, "productItems", text(unit.id)!);
      }
    }
    if (type === "saida" && Array.isArray(item.itemIds)) {
      for (const unitId of item.itemIds) {
        const unit = state.catalogue.items.find((candidate) => candidate.id === unitId && candidate.storeId === device.storeId);
        if (!unit || unit.status !== "available") flags.add("unit_conflict");
        if (!unit) continue;
        unit.status = "sold";
        noteTouched(state, "productItems", unit.id);
      }
    }
  });
  return { result: { id }, flags: [...flags] };
}

const APPLIERS: Record<string, (ctx: Context) => Applied> = {
  "sale.create": applySale,
  "customer.create": applyCustomer,
  "cashSession.open": openSession,
  "cashMovement.create": moveCash,
  "cashSession.close": closeSession,
  "inventoryMovement.create": moveStock,
};

// A price that changed since the copy was pulled is the server's to settle, not a person's.
const QUIET_FLAGS = new Set(["price_stale"]);

// Checks run before anything changes, so a rejected command leaves the state as it was; the
// appliers only throw before their first write.
export function applyCommand(state: StubState, device: SyncDevice, command: PushedCommand): PushVerdict {
  let verdict: PushVerdict;
  let sale: Applied["sale"];
  let postedOn: string | null = null;
  try {
    const apply = Object.hasOwn(APPLIERS, command.type) ? APPLIERS[command.type]! : () => rejectWith("invalid_payload");
    if (typeof command.payload !== "object" || command.payload === null) rejectWith("invalid_payload");
    const operator = operatorOf(state, device, command);
    const applied = apply({ state, device, command, operator });
    sale = applied.sale;
    postedOn = applied.postedOn ?? null;
    verdict = { status: "accepted", result: applied.result, flags: applied.flags, reason: null };
  } catch (error) {
    if (!(error instanceof Rejection)) throw error;
    verdict = { status: "rejected", result: null, flags: [], reason: error.code };
  }
  if (verdict.status === "rejected" || verdict.flags.some((flag) => !QUIET_FLAGS.has(flag))) recordIssue(state, device, command, verdict, sale, postedOn);
  return verdict;
}

function recordIssue(state: StubState, device: SyncDevice, command: PushedCommand, verdict: PushVerdict, sale: Applied["sale"], postedOn: string | null): void {
  const issue: SyncIssueRecord = {
    id: `issue-${state.sync.issues.length + 1}`,
    storeId: device.storeId,
    occurredAt: command.occurredAt,
    deviceName: device.name,
    operatorName: state.users.find((user) => user.id === command.operatorUserId)?.name ?? null,
    saleId: sale?.id ?? null,
    saleTotal: sale?.total ?? null,
    type: command.type,
    status: verdict.status,
    reason: verdict.reason,
    flags: verdict.flags,
    postedOn,
    resolvedAt: null,
    resolvedByName: null,
  };
  state.sync.issues.push(issue);
}
