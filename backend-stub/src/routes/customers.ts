// Customers with their addresses and assets. A deleted customer that still has history is archived
// instead of erased; the archived list, deletion and restore are for administrators and managers,
// and a cashier asking for them is refused like the real server refuses.

import type { RequestContext, RouteDefinition } from "../context.js";
import { booleanParam, oneOfParam } from "../query-params.js";
import { HttpError } from "../errors.js";
import { requireRole } from "../guards.js";
import { paginate } from "../paging.js";
import { json } from "../reply.js";
import { customerQuoteSummaries } from "../quotes/records.js";
import { toSale } from "../sales/records.js";
import type { StubCustomerAsset, StubCustomerReferences } from "../customers/records.js";
import type { Customer, CustomerAddress } from "../records.js";
import type { StubState } from "../state.js";
import { documentCharacters, hasDocumentShape } from "../documents.js";
import { bodyOf, includesFolded, newId, optionalText, requiredText, type Body } from "../fields.js";
import { PARTY_NAME_MAX, boundedName, refuseControlCharacters } from "../text-bounds.js";

const CUSTOMER_NOT_FOUND_MESSAGE = "Cliente não encontrado.";
const DUPLICATE_CPF_MESSAGE = "Já existe um cliente cadastrado com este CPF.";
const DUPLICATE_CNPJ_MESSAGE = "Já existe um cliente cadastrado com este CNPJ.";
const DUPLICATE_ASSET_MESSAGE = "Já existe um item cadastrado com este identificador.";
const ASSET_NOT_FOUND_MESSAGE = "Item não encontrado.";
const SEARCH_LIMIT = 20;
// Refused like the other fields of the customer form, with 400.
const customerName = (body: Body) => boundedName(requiredText(body, "name", "Nome obrigatório"), "Nome", PARTY_NAME_MAX, 400);
const ADDRESS_FIELDS = ["zipCode", "street", "number", "complement", "neighborhood", "city", "state"] as const;

const managersOnly = requireRole("admin", "manager");

function storeCustomers(ctx: RequestContext): Customer[] {
  return ctx.state.customers.filter((customer) => customer.storeId === ctx.store?.id);
}

function findCustomer(ctx: RequestContext): Customer {
  const customer = storeCustomers(ctx).find((candidate) => candidate.id === ctx.params.id);
  if (!customer) throw new HttpError(404, CUSTOMER_NOT_FOUND_MESSAGE);
  return customer;
}

function assetsOf(ctx: RequestContext, customerId: string): StubCustomerAsset[] {
  return ctx.state.customerRecords.assets.filter((asset) => asset.customerId === customerId && asset.storeId === ctx.store?.id);
}

const toAssetAnswer = ({ storeId: _storeId, customerId: _customerId, ...asset }: StubCustomerAsset) => asset;

function toCustomerAnswer(ctx: RequestContext, customer: Customer) {
  const { storeId: _storeId, ...record } = customer;
  return { ...record, assets: assetsOf(ctx, customer.id).map(toAssetAnswer) };
}

function digitsOf(text: string | null | undefined): string {
  return (text ?? "").replace(/\D/g, "");
}

function matchesSearch(ctx: RequestContext, customer: Customer, search: string): boolean {
  // "abc1d" is a plate, not a phone: digits count only in a search without letters.
  const digits = /\p{L}/u.test(search) ? "" : digitsOf(search);
  return (
    includesFolded(customer.name, search) ||
    includesFolded(customer.email, search) ||
    (digits !== "" && (digitsOf(customer.phone).includes(digits) || digitsOf(customer.document).includes(digits))) ||
    assetsOf(ctx, customer.id).some((asset) => includesFolded(asset.identifier, search.replace(/\s/g, "")))
  );
}

function readAddress(body: Body): CustomerAddress | null {
  const raw = body.address;
  if (raw === null || raw === undefined) return null;
  if (typeof raw !== "object" || Array.isArray(raw)) throw new HttpError(400, "Endereço inválido.");
  const address: CustomerAddress = {};
  for (const field of ADDRESS_FIELDS) {
    const value = optionalText(raw as Body, field);
    if (value) address[field] = value;
  }
  if (address.state !== undefined && !/^[A-Z]{2}$/.test(address.state)) throw new HttpError(400, "Estado inválido: use a sigla da UF.");
  return Object.keys(address).length > 0 ? address : null;
}

function readDocument(body: Body, type: Customer["type"]): string | null {
  const document = optionalText(body, "document");
  if (!document) return null;
  const characters = documentCharacters(type, document);
  if (!hasDocumentShape(type, characters)) throw new HttpError(400, type === "PF" ? "CPF deve ter 11 dígitos" : "CNPJ deve ter 14 dígitos");
  return characters;
}

function refuseDuplicateDocument(storeCustomers: Customer[], customer: Pick<Customer, "id" | "type" | "document">): void {
  if (customer.document === null) return;
  const taken = storeCustomers.some((other) => other.id !== customer.id && other.document === customer.document);
  if (taken) throw new HttpError(409, customer.type === "PF" ? DUPLICATE_CPF_MESSAGE : DUPLICATE_CNPJ_MESSAGE);
}

function readType(body: Body, fallback?: Customer["type"]): Customer["type"] {
  if (body.type === "PF" || body.type === "PJ") return body.type;
  if (fallback && !("type" in body)) return fallback;
  throw new HttpError(400, "Tipo de cliente inválido: use PF ou PJ.");
}

function applyCustomerBody(customer: Customer, body: Body): void {
  customer.type = readType(body, customer.type);
  if ("name" in body) customer.name = customerName(body);
  if ("document" in body || "type" in body) customer.document = "document" in body ? readDocument(body, customer.type) : readDocument({ document: customer.document }, customer.type);
  if ("phone" in body) customer.phone = digitsOf(optionalText(body, "phone")) || null;
  if ("email" in body) {
    const email = optionalText(body, "email") ?? null;
    if (email !== null) refuseControlCharacters(email, "Email", 400);
    if (email !== null && !/^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(email)) throw new HttpError(400, "Email inválido");
    customer.email = email;
  }
  if ("address" in body) customer.address = readAddress(body);
  if (typeof body.active === "boolean") customer.active = body.active;
}

// A new customer before its body is read: nothing bought, nothing archived.
const NEW_CUSTOMER = { document: null, phone: null, email: null, address: null, active: true, archivedAt: null, archivedBy: null, purchases: 0, totalSpent: 0, lastPurchase: null } as const;

/**
 * A new customer of the store, online or pushed from a counter that was offline: every field read
 * and checked as a change reads it, and a CPF or CNPJ another customer of the store holds refused.
 */
export function createCustomer(state: Pick<StubState, "customers">, storeId: string, id: string, body: Body): Customer {
  const customer: Customer = { id, storeId, type: readType(body), name: customerName(body), ...NEW_CUSTOMER };
  applyCustomerBody(customer, body);
  refuseDuplicateDocument(state.customers.filter((other) => other.storeId === storeId), customer);
  state.customers.push(customer);
  return customer;
}

function customerSales(ctx: RequestContext, customerId: string) {
  return ctx.state.sales.filter((sale) => sale.customerId === customerId && sale.storeId === ctx.store?.id);
}

// The quotes the stand-in was seeded with, then those written since.
function quotesOf(ctx: RequestContext, customerId: string) {
  const seeded = ctx.state.customerRecords.quotes.filter((quote) => quote.customerId === customerId);
  return [...customerQuoteSummaries(ctx.state, ctx.store?.id, customerId), ...seeded];
}

function referencesOf(ctx: RequestContext, customerId: string): StubCustomerReferences {
  const records = ctx.state.customerRecords;
  return {
    sales: customerSales(ctx, customerId).length,
    quotes: quotesOf(ctx, customerId).length,
    serviceOrders: ctx.state.serviceOrders.filter((order) => order.customerId === customerId && order.storeId === ctx.store?.id).length,
    serviceInvoices: 0,
    financialTitles: 0,
    recurrences: 0,
    subscriptions: 0,
    complementaryCharges: 0,
    ...records.otherReferences[customerId],
  };
}

function listCustomers(ctx: RequestContext) {
  const archived = booleanParam(ctx.query, "archived") === true;
  // The archived list is the managers'; a cashier asking for it is refused, not quietly served.
  if (archived) managersOnly(ctx);
  const search = ctx.query.get("search")?.trim() ?? "";
  const type = oneOfParam(ctx.query, "type", ["PF", "PJ"]);
  const matches = storeCustomers(ctx).filter(
    (customer) =>
      (customer.archivedAt !== null) === archived &&
      (!type || customer.type === type) &&
      (search === "" || matchesSearch(ctx, customer, search)),
  );
  const page = paginate(matches, ctx.query);
  return json({ data: page.data.map((customer) => toCustomerAnswer(ctx, customer)), total: page.total });
}

function assetBody(body: Body): Pick<StubCustomerAsset, "identifier" | "description" | "attributes" | "notes"> {
  let attributes: Record<string, string> = {};
  const raw = body.attributes;
  if (raw !== undefined && raw !== null) {
    if (typeof raw !== "object" || Array.isArray(raw)) throw new HttpError(400, "Campos extras inválidos.");
    // Built as own entries: assigning a key "__proto__" one by one would set the object's prototype.
    attributes = Object.fromEntries(Object.entries(raw as Body).filter((entry): entry is [string, string] => typeof entry[1] === "string"));
  }
  return {
    identifier: optionalText(body, "identifier")?.toUpperCase() ?? null,
    description: requiredText(body, "description", "Informe a descrição."),
    attributes,
    notes: optionalText(body, "notes") ?? null,
  };
}

function refuseDuplicateIdentifier(ctx: RequestContext, identifier: string | null, exceptId?: string): void {
  if (identifier === null) return;
  const taken = ctx.state.customerRecords.assets.some(
    (asset) => asset.storeId === ctx.store?.id && asset.id !== exceptId && asset.identifier === identifier,
  );
  if (taken) throw new HttpError(409, DUPLICATE_ASSET_MESSAGE);
}

function findAsset(ctx: RequestContext): StubCustomerAsset {
  const customer = findCustomer(ctx);
  const asset = assetsOf(ctx, customer.id).find((candidate) => candidate.id === ctx.params.assetId);
  if (!asset) throw new HttpError(404, ASSET_NOT_FOUND_MESSAGE);
  return asset;
}

export const customerRoutes: RouteDefinition[] = [
  { method: "GET", path: "/customers", handler: listCustomers },
  {
    method: "GET",
    path: "/customers/search",
    handler: (ctx) => {
      const q = ctx.query.get("q")?.trim() ?? "";
      if (q.length < 2) return json([]);
      const matches = storeCustomers(ctx).filter((customer) => customer.archivedAt === null && matchesSearch(ctx, customer, q));
      return json(matches.slice(0, SEARCH_LIMIT).map((customer) => toCustomerAnswer(ctx, customer)));
    },
  },
  { method: "GET", path: "/customers/:id", handler: (ctx) => json(toCustomerAnswer(ctx, findCustomer(ctx))) },
  {
    method: "POST",
    path: "/customers",
    handler: (ctx) => json(toCustomerAnswer(ctx, createCustomer(ctx.state, ctx.store!.id, newId("cust"), bodyOf(ctx))), 201),
  },
  {
    method: "PATCH",
    path: "/customers/:id",
    handler: (ctx) => {
      const customer = findCustomer(ctx);
      const changed = { ...customer };
      applyCustomerBody(changed, bodyOf(ctx));
      refuseDuplicateDocument(storeCustomers(ctx), changed);
      Object.assign(customer, changed);
      return json(toCustomerAnswer(ctx, customer));
    },
  },
  {
    method: "DELETE",
    path: "/customers/:id",
    guards: [managersOnly],
    handler: (ctx) => {
      const customer = findCustomer(ctx);
      const references = referencesOf(ctx, customer.id);
      if (Object.values(references).every((count) => count === 0)) {
        ctx.state.customers = ctx.state.customers.filter((candidate) => candidate !== customer);
        ctx.state.customerRecords.assets = ctx.state.customerRecords.assets.filter((asset) => asset.customerId !== customer.id);
        return json({ result: "deleted" });
      }
      customer.archivedAt ??= new Date().toISOString();
      customer.archivedBy ??= ctx.user?.name ?? null;
      return json({ result: "archived", references });
    },
  },
  {
    method: "POST",
    path: "/customers/:id/restore",
    guards: [managersOnly],
    handler: (ctx) => {
      const customer = findCustomer(ctx);
      customer.archivedAt = null;
      customer.archivedBy = null;
      return json(toCustomerAnswer(ctx, customer));
    },
  },
  {
    method: "GET",
    path: "/customers/:id/sales",
    handler: (ctx) => {
      const customer = findCustomer(ctx);
      const newestFirst = [...customerSales(ctx, customer.id)].sort((a, b) => b.date.localeCompare(a.date));
      return json(paginate(newestFirst.map(toSale), ctx.query));
    },
  },
  {
    method: "GET",
    path: "/customers/:id/quotes",
    handler: (ctx) => {
      const customer = findCustomer(ctx);
      const assets = ctx.state.customerRecords.assets;
      const quotes = quotesOf(ctx, customer.id).map((quote) => {
        const asset = assets.find((candidate) => candidate.id === quote.assetId);
        return { ...quote, asset: asset ? toAssetAnswer(asset) : null };
      });
      return json(paginate(quotes, ctx.query));
    },
  },
  { method: "GET", path: "/customers/:id/assets", handler: (ctx) => json(assetsOf(ctx, findCustomer(ctx).id).map(toAssetAnswer)) },
  {
    method: "POST",
    path: "/customers/:id/assets",
    handler: (ctx) => {
      const customer = findCustomer(ctx);
      const fields = assetBody(bodyOf(ctx));
      refuseDuplicateIdentifier(ctx, fields.identifier);
      const asset: StubCustomerAsset = { id: newId("asset"), storeId: customer.storeId, customerId: customer.id, ...fields, active: true };
      ctx.state.customerRecords.assets.push(asset);
      return json(toAssetAnswer(asset), 201);
    },
  },
  {
    method: "PATCH",
    path: "/customers/:id/assets/:assetId",
    handler: (ctx) => {
      const asset = findAsset(ctx);
      const fields = assetBody(bodyOf(ctx));
      refuseDuplicateIdentifier(ctx, fields.identifier, asset.id);
      Object.assign(asset, fields);
      return json(toAssetAnswer(asset));
    },
  },
  {
    method: "DELETE",
    path: "/customers/:id/assets/:assetId",
    handler: (ctx) => {
      const asset = findAsset(ctx);
      // A quote that names the asset still needs it: it stays, inactive.
      if (quotesOf(ctx, asset.customerId).some((quote) => quote.assetId === asset.id)) {
        asset.active = false;
        return json({ deleted: false });
      }
      ctx.state.customerRecords.assets = ctx.state.customerRecords.assets.filter((candidate) => candidate !== asset);
      return json({ deleted: true });
    },
  },
];
