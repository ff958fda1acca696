// Turning an approved quote into a sale, through the counter's own sale code, so that the sale is
// recorded, checked and moves stock exactly as one made at the counter. The discount was held to
// the seller's limit when the quote was written, so the counter's discount checks do not run again.

import { randomUUID } from "node:crypto";
import { HttpError } from "../errors.js";
import { COST_REFUSED_MESSAGE } from "../catalogue/product-body.js";
import { hasPermission } from "../guards.js";
import { availableUnits, enterStock, isSerialized, refuseFractionalUnits, takeUnits } from "../inventory/units.js";
import { sessionForNewSale } from "../cash-register/sessions.js";
import { moveStock } from "../sales/stock.js";
import { newSale, readCreateSale } from "../sales/create.js";
import { cashSessionOfSale } from "../sales/counter-rules.js";
import { sendNfce } from "../sales/nfce.js";
import { fiscalNow, type FiscalScript, type StubSale } from "../sales/records.js";
import { amountOf, isRecord } from "../sales/sale-shape.js";
import type { Product, Customer, StubStore, StubUser } from "../records.js";
import { cents, quoteSubtotalCents, type StubQuote, type QuoteBook } from "./records.js";
import { requireApproved } from "./rules.js";
import type { RequestOf } from "../request.js";
import type { CatalogueState } from "../catalogue/records.js";
import type { CashSessionRecord } from "../cash-register/records.js";
import type { StockMovementRecord } from "../inventory/movements.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { stores: StubStore[]; users: StubUser[]; products: Product[]; customers: Customer[]; catalogue: CatalogueState; sales: StubSale[]; fiscal: FiscalScript; cashSessions: CashSessionRecord[]; quotes: QuoteBook; stockMovements: StockMovementRecord[] };

const QUOTE_PAYMENT_METHODS = ["pix", "cartao", "dinheiro"];
// The stock statement names what the units were bought for.
const QUOTE_PURCHASE_REASON = (number: number) => `Compra para o orçamento Nº ${number}`;
const invalid = (message: string) => new HttpError(422, message);
const unitsShortMessage = (name: string) => `${name}: o estoque registra mais do que as unidades disponíveis. Faça a conferência antes de converter.`;
const ZERO_TOTAL_MESSAGE = "Orçamento sem valor não vira venda: informe os preços a combinar antes de converter.";
const roundQuantity = (quantity: number) => Math.round(quantity * 1000) / 1000;
const formatQuantity = (quantity: number) => quantity.toLocaleString("pt-BR", { maximumFractionDigits: 3 });

export interface QuoteShortfall {
  productId: string;
  productName: string;
  missing: number;
  lastKnownCost: number | null;
}

const hasServices = (quote: StubQuote) => quote.items.some((item) => item.kind === "service");

// Stocked products whose stock does not cover what the quote takes (a product on several lines counts once).
function shortfallsOf(state: State, quote: StubQuote): QuoteShortfall[] {
  const needed = new Map<string, number>();
  for (const item of quote.items) {
    if (item.productId !== null) needed.set(item.productId, (needed.get(item.productId) ?? 0) + item.quantity);
  }
  const shortfalls: QuoteShortfall[] = [];
  for (const [productId, quantity] of needed) {
    const product = state.products.find((candidate) => candidate.id === productId && candidate.storeId === quote.storeId);
    if (!product || product.type !== "product" || product.trackingType === "none") continue;
    const missing = roundQuantity(quantity - Math.max(0, product.stock));
    if (missing > 0) shortfalls.push({ productId, productName: product.name, missing, lastKnownCost: product.cost });
  }
  return shortfalls;
}

const seesCost = (ctx: RequestOf<State>) => ctx.user !== undefined && ctx.user !== null && hasPermission(ctx.user, ctx.store, "view_cost");

export function conversionPreview(ctx: RequestOf<State>, quote: StubQuote) {
  const shortfalls = shortfallsOf(ctx.state, quote).map((shortfall) => (seesCost(ctx) ? shortfall : { ...shortfall, lastKnownCost: null }));
  return { canEmitNFCe: !hasServices(quote), hasServices: hasServices(quote), shortfalls };
}

// Exactly one purchase per shortfall, of the quantity missing: what is bought for the job is what
// the sale will take beyond the stock. A cost comes only from a user who may see costs.
function readStockPurchases(raw: unknown, shortfalls: QuoteShortfall[], mayTakeCost: boolean) {
  if (raw !== undefined && raw !== null && !Array.isArray(raw)) throw invalid("Campo stockPurchases inválido.");
  const entries: unknown[] = Array.isArray(raw) ? raw : [];
  const bought = new Set<string>();
  const purchases = entries.map((entry, index) => {
    const n = index + 1;
    if (!isRecord(entry) || typeof entry.productId !== "string") throw invalid(`Compra ${n} inválida.`);
    const shortfall = shortfalls.find((candidate) => candidate.productId === entry.productId);
    if (!shortfall) throw invalid(`Compra ${n}: este produto não falta no estoque.`);
    if (bought.has(shortfall.productId)) throw invalid(`Compra ${n}: ${shortfall.productName} já tem uma compra nesta conversão.`);
    bought.add(shortfall.productId);
    const quantity = amountOf(entry.quantity);
    if (quantity === null || roundQuantity(quantity) !== shortfall.missing) {
      throw invalid(`Compra ${n}: a compra de ${shortfall.productName} é da quantidade que falta, ${formatQuantity(shortfall.missing)}.`);
    }
    const unitCost = entry.unitCost === null || entry.unitCost === undefined ? null : amountOf(entry.unitCost);
    if (entry.unitCost !== null && entry.unitCost !== undefined && unitCost === null) throw invalid(`Compra ${n}: custo inválido.`);
    if (unitCost !== null && unitCost < 0) throw invalid(`Compra ${n}: custo inválido.`);
    if (unitCost !== null && !mayTakeCost) throw new HttpError(403, COST_REFUSED_MESSAGE);
    if (entry.supplier !== undefined && entry.supplier !== null && typeof entry.supplier !== "string") throw invalid(`Compra ${n}: fornecedor inválido.`);
    const supplier = typeof entry.supplier === "string" && entry.supplier.trim() !== "" ? entry.supplier.trim() : null;
    return { productId: shortfall.productId, quantity: shortfall.missing, unitCost, supplier };
  });
  const unbought = shortfalls.find((shortfall) => !bought.has(shortfall.productId));
  if (unbought) throw invalid(`Falta a compra de ${unbought.productName}: o estoque não cobre o orçamento (faltam ${formatQuantity(unbought.missing)}).`);
  return purchases;
}

// A product counted by unit leaves with its units: whole ones, and as many available (with those
// bought for the job) as the quote takes.
function refuseMissingUnits(state: State, items: { product: Product; quantity: number }[], purchases: { productId: string; quantity: number }[]): void {
  const needed = new Map<Product, number>();
  items.forEach((item, index) => {
    if (!isSerialized(item.product)) return;
    refuseFractionalUnits(item.product, item.quantity, `Item ${index + 1}: `);
    needed.set(item.product, (needed.get(item.product) ?? 0) + item.quantity);
  });
  for (const [product, quantity] of needed) {
    const bought = purchases.filter((purchase) => purchase.productId === product.id).reduce((sum, purchase) => sum + purchase.quantity, 0);
    if (availableUnits(state, product).length + bought < quantity) throw new HttpError(409, unitsShortMessage(product.name));
  }
}

function readPayment(raw: unknown, totalCents: number) {
  if (!Array.isArray(raw) || raw.length !== 1 || !isRecord(raw[0])) throw invalid("Informe um pagamento do total do orçamento.");
  const payment = raw[0];
  if (!QUOTE_PAYMENT_METHODS.includes(payment.method as string)) throw invalid("Pagamento 1: forma de pagamento inválida.");
  const amount = amountOf(payment.amount);
  if (amount === null || cents(amount) !== totalCents) throw invalid("O pagamento precisa ser do total do orçamento.");
  return { method: payment.method as string, amount };
}

/** POST /quotes/:id/convert: the purchases, then the sale; nothing is kept when a check refuses. */
export function convertToSale(ctx: RequestOf<State>, quote: StubQuote): void {
  requireApproved(quote);
  if (quote.items.some((item) => item.productId === null)) {
    throw invalid("Orçamento com item avulso não vira venda: a venda baixa estoque e exige produto do catálogo.");
  }
  const body = isRecord(ctx.body) ? ctx.body : {};
  if (body.emitNFCe !== undefined && typeof body.emitNFCe !== "boolean") throw invalid("emitNFCe precisa ser verdadeiro ou falso.");
  const emitNFCe = body.emitNFCe === true;
  if (emitNFCe && hasServices(quote)) throw invalid("Orçamento com mão de obra não sai NFC-e: nota de serviço é municipal (NFS-e).");
  const totalCents = Math.max(0, quoteSubtotalCents(quote) - cents(quote.discount));
  // A sale is paid; a quote whose prices are all still to be agreed has nothing to pay yet.
  if (totalCents === 0) throw invalid(ZERO_TOTAL_MESSAGE);
  const payment = readPayment(body.payments, totalCents);
  const purchases = readStockPurchases(body.stockPurchases, shortfallsOf(ctx.state, quote), seesCost(ctx));

  const saleBody = {
    items: quote.items.map((item) => ({ productId: item.productId, quantity: item.quantity, unitPrice: item.unitPrice })),
    payments: [payment],
    discount: quote.discount,
    emitNFCe,
    customerId: quote.customerId,
    sellerUserId: quote.sellerUserId,
  };
  const input = readCreateSale({ ...ctx, body: saleBody });
  if (ctx.store && ctx.user) sessionForNewSale(ctx.state, ctx.store, ctx.user);
  refuseMissingUnits(ctx.state, input.items, purchases);

  const sale = newSale(ctx, input, fiscalNow(ctx.state.fiscal));
  sale.cashRegisterSessionId = cashSessionOfSale(ctx);
  const now = new Date().toISOString();
  for (const purchase of purchases) {
    const product = ctx.state.products.find((candidate) => candidate.id === purchase.productId && candidate.storeId === quote.storeId);
    if (!product) continue;
    const id = randomUUID();
    // The cost paid for this job stays with its purchase; the catalogue's cost is the product form's.
    enterStock(ctx.state, {
      product,
      quantity: purchase.quantity,
      cost: purchase.unitCost,
      reason: QUOTE_PURCHASE_REASON(quote.number),
      supplier: purchase.supplier,
      operator: sale.operator,
      date: now,
      sourceId: id,
    });
    ctx.state.quotes.stockPurchases.push({ id, storeId: quote.storeId, quoteId: quote.id, saleId: sale.id, createdAt: now, ...purchase });
  }
  sale.takenUnitIds = input.items.flatMap((item) => (isSerialized(item.product) ? takeUnits(ctx.state, item.product, item.quantity) : []));
  ctx.state.sales.push(sale);
  moveStock(ctx.state, sale, -1, sale.operator);
  if (emitNFCe) sendNfce(sale, ctx.state);
  quote.status = "converted";
  quote.convertedSaleId = sale.id;
}
