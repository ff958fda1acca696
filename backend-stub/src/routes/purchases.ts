// Suppliers and purchases. A purchase enters the stock of each line and creates its payables in
// one step; a retry with the same Idempotency-Key is answered from the first time, so a purchase
// sent again after a lost answer never doubles stock or payables.

import type { Guard, RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { bookPurchasePayable } from "../finance/purchase-titles.js";
import { hasPermission, PERMISSION_REFUSED_MESSAGE, requirePermission, requireRole } from "../guards.js";
import { idempotent } from "../idempotency.js";
import { enterStock, refuseFractionalUnits } from "../inventory/units.js";
import { paginate } from "../paging.js";
import { json, noContent } from "../reply.js";
import { payableParts, toCents } from "../purchases/payables.js";
import { readPurchaseRequest, type PurchaseRequest } from "../purchases/request.js";
import type { StubPurchase, StubSupplier } from "../purchases/records.js";
import type { Product } from "../records.js";
import { bodyOf, includesFolded, newId, optionalText, requiredText } from "../fields.js";
import { PARTY_NAME_MAX, boundedName } from "../text-bounds.js";

const SUPPLIER_NOT_FOUND_MESSAGE = "Fornecedor não encontrado.";
const PRODUCT_NOT_FOUND_MESSAGE = "Produto não encontrado.";
const PURCHASE_REASON = "Compra";

// The new purchase page offers the suppliers to whoever may register; the history to whoever may read it.
const mayRegisterOrView: Guard = (ctx) => {
  if (!ctx.user) return requirePermission("finance_register")(ctx);
  if (!hasPermission(ctx.user, ctx.store, "finance_register") && !hasPermission(ctx.user, ctx.store, "finance_view")) {
    throw new HttpError(403, PERMISSION_REFUSED_MESSAGE);
  }
};

function storeSuppliers(ctx: RequestContext): StubSupplier[] {
  return ctx.state.purchasing.suppliers.filter((supplier) => supplier.storeId === ctx.store?.id);
}

function findSupplier(ctx: RequestContext, id: string | undefined): StubSupplier {
  const supplier = storeSuppliers(ctx).find((candidate) => candidate.id === id);
  if (!supplier) throw new HttpError(404, SUPPLIER_NOT_FOUND_MESSAGE);
  return supplier;
}

const toSupplierAnswer = ({ storeId: _storeId, ...supplier }: StubSupplier) => supplier;

function toPurchaseAnswer(purchase: StubPurchase) {
  return {
    id: purchase.id,
    supplierId: purchase.supplierId,
    supplierName: purchase.supplierName,
    documentNumber: purchase.documentNumber,
    issueDate: purchase.issueDate,
    dueDate: purchase.dueDate,
    installments: purchase.installments,
    items: purchase.items.map((item) => ({ ...item })),
    total: purchase.total,
    createdAt: purchase.createdAt,
  };
}

function readDocument(text: string | null | undefined): string | null {
  if (!text) return null;
  const digits = text.replace(/\D/g, "");
  if (digits.length !== 11 && digits.length !== 14) throw new HttpError(422, "Documento inválido: informe o CPF (11 dígitos) ou o CNPJ (14 dígitos).");
  return digits;
}

function addSupplier(ctx: RequestContext, name: string, document: string | null): StubSupplier {
  const supplier: StubSupplier = { id: newId("sup"), storeId: ctx.store!.id, name, document, active: true };
  ctx.state.purchasing.suppliers.push(supplier);
  return supplier;
}

function purchaseProducts(ctx: RequestContext, request: PurchaseRequest): Product[] {
  return request.items.map((item) => {
    const product = ctx.state.products.find((candidate) => candidate.id === item.productId && candidate.storeId === ctx.store?.id);
    if (!product) throw new HttpError(404, PRODUCT_NOT_FOUND_MESSAGE);
    return product;
  });
}

function createPurchase(ctx: RequestContext) {
  const request = readPurchaseRequest(bodyOf(ctx));
  // Everything is checked before anything is written: a refused purchase leaves no trace.
  const existing = "id" in request.supplier ? findSupplier(ctx, request.supplier.id) : null;
  const products = purchaseProducts(ctx, request);
  request.items.forEach((item, index) => refuseFractionalUnits(products[index]!, item.quantity, `Item ${index + 1}: `));
  const supplier = existing ?? addSupplier(ctx, (request.supplier as { name: string }).name, null);
  const totalCents = request.items.reduce((sum, item) => sum + toCents(item.quantity * item.unitCost), 0);
  const purchase: StubPurchase = {
    id: newId("pur"),
    storeId: ctx.store!.id,
    supplierId: supplier.id,
    supplierName: supplier.name,
    documentNumber: request.documentNumber,
    issueDate: request.issueDate,
    dueDate: request.dueDate,
    installments: request.installments,
    items: request.items.map((item, index) => ({ ...item, productName: products[index]!.name })),
    total: totalCents / 100,
    createdAt: new Date().toISOString(),
    createdByUserId: ctx.user!.id,
  };
  ctx.state.purchasing.purchases.push(purchase);
  request.items.forEach((item, index) =>
    enterStock(ctx.state, {
      product: products[index]!,
      quantity: item.quantity,
      cost: item.unitCost,
      nfNumber: purchase.documentNumber,
      supplier: supplier.name,
      reason: PURCHASE_REASON,
      operator: ctx.user!.name,
      sourceId: purchase.id,
    }),
  );
  // The payables are one finance title: it counts in the month of the purchase's issue date and,
  // when the supplier's invoice number is given, as an expense with an invoice.
  bookPurchasePayable(ctx.state, {
    storeId: purchase.storeId,
    purchaseId: purchase.id,
    supplierId: supplier.id,
    description: purchase.documentNumber ? `Compra NF ${purchase.documentNumber} — ${supplier.name}` : `Compra — ${supplier.name}`,
    date: purchase.issueDate,
    documentType: purchase.documentNumber ? "nota_fiscal" : null,
    parts: payableParts(totalCents, request.installments, request.dueDate),
  });
  return json(toPurchaseAnswer(purchase), 201);
}

function listPurchases(ctx: RequestContext) {
  const search = ctx.query.get("search")?.trim() ?? "";
  const matches = ctx.state.purchasing.purchases
    .filter((purchase) => purchase.storeId === ctx.store?.id)
    .filter((purchase) => search === "" || includesFolded(purchase.supplierName, search) || includesFolded(purchase.documentNumber, search))
    .sort((a, b) => (a.issueDate === b.issueDate ? b.createdAt.localeCompare(a.createdAt) : b.issueDate.localeCompare(a.issueDate)));
  const page = paginate(matches, ctx.query);
  return json({ data: page.data.map(toPurchaseAnswer), total: page.total });
}

function listSuppliers(ctx: RequestContext) {
  const search = ctx.query.get("search")?.trim() ?? "";
  const digits = search.replace(/\D/g, "");
  const matches = storeSuppliers(ctx)
    .filter((supplier) => search === "" || includesFolded(supplier.name, search) || (digits !== "" && (supplier.document ?? "").includes(digits)))
    .sort((a, b) => a.name.localeCompare(b.name, "pt-BR"));
  const page = paginate(matches, ctx.query);
  return json({ data: page.data.map(toSupplierAnswer), total: page.total });
}

function createSupplier(ctx: RequestContext) {
  const body = bodyOf(ctx);
  const name = boundedName(requiredText(body, "name", "Informe o nome do fornecedor."), "Nome do fornecedor", PARTY_NAME_MAX);
  const supplier = addSupplier(ctx, name, readDocument(optionalText(body, "document")));
  return json(toSupplierAnswer(supplier), 201);
}

// Payables and purchases keep their supplier: deleting one only takes it out of use.
function deactivateSupplier(ctx: RequestContext) {
  findSupplier(ctx, ctx.params.id).active = false;
  return noContent();
}

export const purchaseRoutes: RouteDefinition[] = [
  { method: "GET", path: "/finance/purchases", guards: [requirePermission("finance_view")], handler: listPurchases },
  { method: "POST", path: "/finance/purchases", guards: [requirePermission("finance_register")], handler: idempotent(createPurchase) },
  { method: "GET", path: "/finance/suppliers", guards: [mayRegisterOrView], handler: listSuppliers },
  { method: "POST", path: "/finance/suppliers", guards: [requirePermission("finance_register")], handler: createSupplier },
  { method: "DELETE", path: "/finance/suppliers/:id", guards: [requireRole("admin", "manager")], handler: deactivateSupplier },
];
