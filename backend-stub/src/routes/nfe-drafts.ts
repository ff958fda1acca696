// NF-e drafts: assembled from a Bling order for one of the store's issuers and one operation
// nature, edited field by field (each edit recorded and undoable back to the suggestion), and read
// again from the order. Nothing here reaches Bling or SEFAZ. Admins and managers of a store with
// the "nfe_55" feature only; every change carries the version it was based on (409 when stale).

import { createHash } from "node:crypto";
import type { Guard, RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { featureOn } from "../features.js";
import { requireRole } from "../guards.js";
import { paginate } from "../paging.js";
import { json } from "../reply.js";
import { findBlingOrder, ORDER_NUMBER_PATTERN, orderNotFoundMessage } from "../bling/orders.js";
import type { BlingOrder } from "../bling/records.js";
import { requireConnected } from "../erp/lookups.js";
import { fiscalBookOf } from "../fiscal/book.js";
import { ISSUER_MESSAGES, NATURE_MESSAGES } from "../fiscal/rules.js";
import { draftAnswer, draftItemFrom, headerFrom, headerSuggestions, itemSuggestions, orderTotals, resuggest } from "../nfe-drafts/assemble.js";
import { readTypedValue } from "../nfe-drafts/edit.js";
import { HEADER_FIELDS, ITEM_FIELDS, NFE_DRAFT_MESSAGES as M, type NfeField, type NfeFieldValue, type StubNfeDraft } from "../nfe-drafts/records.js";
import type { StubStore } from "../records.js";
import { bodyOf, newId, type Body } from "../fields.js";
import { STORE_NOT_FOUND_MESSAGE } from "./settings.js";

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;

const nfeOn: Guard = (ctx) => {
  if (!featureOn(ctx.store, "nfe_55")) throw new HttpError(403, M.featureOff);
};
const guards = [nfeOn, requireRole("admin", "manager")];
// Assembling a draft and reading its order again need the store's Bling.
const readsBling = [...guards, requireConnected];

function storeOf(ctx: RequestContext): StubStore {
  if (!ctx.store) throw new HttpError(404, STORE_NOT_FOUND_MESSAGE);
  return ctx.store;
}

const draftsOf = (ctx: RequestContext) => ctx.state.nfeDrafts.drafts.filter((draft) => draft.storeId === storeOf(ctx).id);

function findDraft(ctx: RequestContext): StubNfeDraft {
  const draft = draftsOf(ctx).find((candidate) => candidate.id === ctx.params.id);
  if (!draft) throw new HttpError(404, M.notFound);
  return draft;
}

function orderOf(ctx: RequestContext, number: string): BlingOrder {
  const order = findBlingOrder(ctx.state.bling.orders, storeOf(ctx).id, number);
  if (!order) throw new HttpError(404, orderNotFoundMessage(number));
  return order;
}

function answer(ctx: RequestContext, draft: StubNfeDraft) {
  const others = draftsOf(ctx).filter((other) => other.id !== draft.id && other.status === "rascunho" && other.sourceRef === draft.sourceRef);
  return draftAnswer(draft, (orderItemId) =>
    others.reduce((sum, other) => {
      const line = other.items.find((item) => item.orderItemId === orderItemId);
      const quantity = line?.fields.quantity?.value;
      return sum + (typeof quantity === "number" ? quantity : 0);
    }, 0),
  );
}

function record(ctx: RequestContext, draft: StubNfeDraft, change: { action: string; field?: string; itemLabel?: string | null; before?: NfeFieldValue; after?: NfeFieldValue }) {
  ctx.state.nfeDrafts.changes.push({
    id: newId("nfechg"),
    draftId: draft.id,
    action: change.action,
    field: change.field ?? null,
    itemLabel: change.itemLabel ?? null,
    before: change.before ?? null,
    after: change.after ?? null,
    userName: ctx.user?.name ?? "",
    createdAt: new Date().toISOString(),
  });
}

function create(ctx: RequestContext) {
  const body = bodyOf(ctx);
  const store = storeOf(ctx);
  if (typeof body.requestId !== "string" || !UUID.test(body.requestId)) throw new HttpError(400, M.requestId);
  const orderNumber = typeof body.orderNumber === "string" ? body.orderNumber.trim() : "";
  if (!ORDER_NUMBER_PATTERN.test(orderNumber)) throw new HttpError(422, M.orderNumber);
  const fingerprint = createHash("sha256").update(JSON.stringify([body.issuerId, body.natureId, orderNumber])).digest("hex");
  const requestKey = JSON.stringify([store.id, body.requestId]);
  const earlier = ctx.state.nfeDrafts.requests.get(requestKey);
  if (earlier) {
    if (earlier.fingerprint !== fingerprint) throw new HttpError(422, M.requestReused);
    return json({ id: earlier.draftId }, 201);
  }
  const book = fiscalBookOf(ctx.state, store);
  const issuer = book.issuers.find((candidate) => candidate.id === body.issuerId);
  if (!issuer) throw new HttpError(404, ISSUER_MESSAGES.notFound);
  if (!issuer.active) throw new HttpError(422, M.issuerInactive);
  const nature = book.natures.find((candidate) => candidate.id === body.natureId);
  if (!nature) throw new HttpError(404, NATURE_MESSAGES.notFound);
  const order = orderOf(ctx, orderNumber);

  const draft: StubNfeDraft = {
    id: newId("nfe"),
    storeId: store.id,
    status: "rascunho",
    version: 1,
    lockReason: null,
    sourceRef: order.number,
    sourceFetchedAt: new Date().toISOString(),
    issuerId: issuer.id,
    issuer: { legalName: issuer.legalName, uf: issuer.uf, crt: issuer.crt },
    customer: { name: order.customer.name, uf: order.customer.uf },
    nature: { id: nature.id, description: nature.description },
    header: headerFrom(headerSuggestions(nature)),
    items: order.items.map((item, index) => draftItemFrom(item, index + 1, itemSuggestions(item, issuer, nature, order.customer.uf))),
    ...orderTotals(order),
    createdAt: new Date().toISOString(),
    createdByName: ctx.user?.name ?? "",
  };
  ctx.state.nfeDrafts.drafts.push(draft);
  ctx.state.nfeDrafts.requests.set(requestKey, { fingerprint, draftId: draft.id });
  record(ctx, draft, { action: "created" });
  return json({ id: draft.id }, 201);
}

// Every change is based on the version the page read: a stale one is refused, never merged.
function checkedForChange(ctx: RequestContext, body: Body): StubNfeDraft {
  const draft = findDraft(ctx);
  if (!Number.isInteger(body.version)) throw new HttpError(400, M.version);
  if (body.version !== draft.version) throw new HttpError(409, M.stale);
  if (draft.status !== "rascunho") throw new HttpError(409, draft.lockReason ?? M.stale);
  return draft;
}

function resuggestAll(ctx: RequestContext, draft: StubNfeDraft, order: BlingOrder) {
  const book = fiscalBookOf(ctx.state, storeOf(ctx));
  const issuer = book.issuers.find((candidate) => candidate.id === draft.issuerId)!;
  const nature = book.natures.find((candidate) => candidate.id === draft.nature.id)!;
  resuggest(draft.header, headerSuggestions(nature));
  for (const item of draft.items) {
    const orderItem = order.items.find((candidate) => candidate.id === item.orderItemId);
    if (!orderItem) continue;
    item.ordered = orderItem.quantity;
    item.invoiced = orderItem.invoiced;
    resuggest(item.fields, itemSuggestions(orderItem, issuer, nature, order.customer.uf));
  }
  Object.assign(draft, orderTotals(order));
}

type FieldChange = { fields: Record<string, NfeField>; key: string; label: string; itemLabel: string | null; set?: unknown };

function fieldChanges(draft: StubNfeDraft, body: Body): FieldChange[] {
  const changes: FieldChange[] = [];
  const collect = (fields: Record<string, NfeField>, table: Record<string, { label: string }>, part: unknown, itemLabel: string | null) => {
    if (typeof part !== "object" || part === null) throw new HttpError(400, M.oneChange);
    const { set, restore } = part as { set?: unknown; restore?: unknown };
    if ((set === undefined) === (restore === undefined)) throw new HttpError(400, M.oneChange);
    if (set !== undefined) {
      if (typeof set !== "object" || set === null || Array.isArray(set)) throw new HttpError(400, M.oneChange);
      for (const [key, typed] of Object.entries(set)) {
        if (!table[key]) throw new HttpError(422, M.unknownField(key));
        changes.push({ fields, key, label: table[key].label, itemLabel, set: typed });
      }
    } else {
      if (!Array.isArray(restore)) throw new HttpError(400, M.oneChange);
      for (const key of restore) {
        if (typeof key !== "string" || !table[key]) throw new HttpError(422, M.unknownField(String(key)));
        changes.push({ fields, key, label: table[key].label, itemLabel });
      }
    }
  };
  if (body.header !== undefined) collect(draft.header, HEADER_FIELDS, body.header, null);
  if (body.items !== undefined) {
    if (!Array.isArray(body.items) || body.items.length === 0) throw new HttpError(400, M.oneChange);
    for (const part of body.items as unknown[]) {
      const item = draft.items.find((candidate) => candidate.id === (part as { itemId?: unknown } | null)?.itemId);
      if (!item) throw new HttpError(422, M.itemNotFound);
      collect(item.fields, ITEM_FIELDS, part, item.label);
    }
  }
  return changes;
}

function update(ctx: RequestContext) {
  const body = bodyOf(ctx);
  const draft = checkedForChange(ctx, body);
  const parts = ["natureId", "header", "items"].filter((key) => body[key] !== undefined);
  if (parts.length !== 1) throw new HttpError(400, M.oneChange);

  if (body.natureId !== undefined) {
    const nature = fiscalBookOf(ctx.state, storeOf(ctx)).natures.find((candidate) => candidate.id === body.natureId);
    if (!nature) throw new HttpError(404, NATURE_MESSAGES.notFound);
    const before = draft.nature.description;
    draft.nature = { id: nature.id, description: nature.description };
    resuggestAll(ctx, draft, orderOf(ctx, draft.sourceRef));
    record(ctx, draft, { action: "nature_changed", before, after: nature.description });
  } else {
    const changes = fieldChanges(draft, body);
    // Every value is read before any is written: one refused value leaves the draft as it was.
    const values = changes.map((change) => {
      const kind = (change.itemLabel === null ? HEADER_FIELDS : ITEM_FIELDS)[change.key]!.kind;
      return change.set === undefined ? undefined : readTypedValue(change.key, kind, change.label, change.set);
    });
    changes.forEach((change, index) => {
      const current = change.fields[change.key]!;
      const value = values[index];
      if (value === undefined) {
        change.fields[change.key] = { ...current, value: current.suggested, edited: false };
        record(ctx, draft, { action: "restore", field: change.key, itemLabel: change.itemLabel, before: current.value, after: current.suggested });
      } else {
        change.fields[change.key] = { ...current, value, edited: true };
        record(ctx, draft, { action: "edit", field: change.key, itemLabel: change.itemLabel, before: current.value, after: value });
      }
    });
  }
  draft.version += 1;
  return json(answer(ctx, draft));
}

function refresh(ctx: RequestContext) {
  const draft = checkedForChange(ctx, bodyOf(ctx));
  resuggestAll(ctx, draft, orderOf(ctx, draft.sourceRef));
  draft.sourceFetchedAt = new Date().toISOString();
  draft.version += 1;
  record(ctx, draft, { action: "refresh" });
  return json(answer(ctx, draft));
}

function list(ctx: RequestContext) {
  const drafts = [...draftsOf(ctx)].sort((a, b) => b.createdAt.localeCompare(a.createdAt) || b.id.localeCompare(a.id));
  const page = paginate(drafts, ctx.query);
  return json({
    data: page.data.map((draft) => ({
      id: draft.id,
      sourceRef: draft.sourceRef,
      customerSnapshot: { name: draft.customer.name },
      issuerSnapshot: { legalName: draft.issuer.legalName, uf: draft.issuer.uf },
      status: draft.status,
      total: answer(ctx, draft).comparison.thisInvoice,
      createdAt: draft.createdAt,
      createdByName: draft.createdByName,
    })),
    total: page.total,
  });
}

const BASE = "/fiscal/nfe-documents";

export const nfeDraftRoutes: RouteDefinition[] = [
  { method: "GET", path: BASE, guards, handler: list },
  { method: "POST", path: BASE, guards: readsBling, handler: create },
  { method: "GET", path: `${BASE}/:id`, guards, handler: (ctx) => json(answer(ctx, findDraft(ctx))) },
  { method: "PATCH", path: `${BASE}/:id`, guards, handler: update },
  { method: "GET", path: `${BASE}/:id/changes`, guards, handler: (ctx) => json(ctx.state.nfeDrafts.changes.filter((change) => change.draftId === findDraft(ctx).id)) },
  { method: "POST", path: `${BASE}/:id/refresh`, guards: readsBling, handler: refresh },
];
