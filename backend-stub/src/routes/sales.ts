// The sales resource: recording a sale, its NFC-e (issue, re-send, transmit, cancel, XML), the
// lists. The counter's product search is in pos.ts. NFC-e answers and the fiscal clock are scripted through
// control.sales.

import type { RequestContext, RouteDefinition } from "../context.js";
import { dayParam, oneOfParam } from "../query-params.js";
import { requireFeature } from "../features.js";
import { HttpError } from "../errors.js";
import { requirePermission } from "../guards.js";
import { heldUnderKey, idempotent } from "../idempotency.js";
import { paginate } from "../paging.js";
import { json, text } from "../reply.js";
import { newSale, readCreateSale, SALE_CHECKS } from "../sales/create.js";
import { toSaleDetail } from "../sales/detail.js";
import { moveStock, returnSaleStock } from "../sales/stock.js";
import { cashSessionOfSale, markUnitsSold } from "../sales/counter-rules.js";
import { cancelNfce, nfceXml, SALE_CANCELLED_MESSAGE, sendNfce } from "../sales/nfce.js";
import { fiscalNow, SALE_STATUSES, toSale, toSaleResult, type SaleStatus, type StubSale } from "../sales/records.js";
import { salesNewestFirst } from "../sales/sales-index.js";

const DEFAULT_RECENT = 10;
const MAX_RECENT = 50;
const REASON_MIN = 15;
const REASON_MAX = 255;

const signedInName = (ctx: RequestContext) => ctx.user?.name ?? "";

const storeSales = (ctx: RequestContext) => ctx.state.sales.filter((sale) => sale.storeId === ctx.store?.id);

function findSale(ctx: RequestContext): StubSale {
  const sale = storeSales(ctx).find((candidate) => candidate.id === ctx.params.id);
  if (!sale) throw new HttpError(404, "Venda não encontrada.");
  return sale;
}

const statusParam = (query: URLSearchParams): SaleStatus | null => oneOfParam(query, "status", SALE_STATUSES);

const nfceOn = requireFeature("nfce");

export const saleRoutes: RouteDefinition[] = [
  {
    method: "GET",
    path: "/sales",
    handler: (ctx) => {
      const status = statusParam(ctx.query);
      const from = dayParam(ctx.query, "from");
      const to = dayParam(ctx.query, "to");
      const storeId = ctx.store?.id;
      // Sales are filtered by the shop's calendar day, not by UTC.
      const matches = salesNewestFirst(ctx.state.sales).filter(
        (entry) => entry.storeId === storeId && (from === null || entry.day >= from) && (to === null || entry.day <= to) && (status === null || entry.sale.status === status),
      );
      const page = paginate(matches, ctx.query);
      return json({ ...page, data: page.data.map(({ sale }) => toSale(sale)) });
    },
  },
  {
    method: "GET",
    path: "/sales/recent",
    handler: (ctx) => {
      const raw = ctx.query.get("limit");
      if (raw !== null && raw !== "" && (!/^\d+$/.test(raw) || Number(raw) < 1)) {
        throw new HttpError(400, "Parâmetro limit inválido: use um número inteiro a partir de 1.");
      }
      const limit = raw === null || raw === "" ? DEFAULT_RECENT : Math.min(Number(raw), MAX_RECENT);
      const storeId = ctx.store?.id;
      const latest = salesNewestFirst(ctx.state.sales).filter((entry) => entry.storeId === storeId).slice(0, limit);
      return json(latest.map(({ sale }) => toSale(sale)));
    },
  },
  {
    // What the store's `POST /sales` holds under an idempotency key (docs/backend-routes.md): the
    // counter asks after a restart whether a sale whose answer never came is on record.
    method: "GET",
    path: "/sales/by-key/:key",
    handler: (ctx) => {
      const held = heldUnderKey(ctx.state, "POST /sales", ctx.store?.id ?? null, ctx.params.key ?? "");
      if (held.state !== "answered") return json({ state: held.state });
      const { status, body } = held.answer;
      const saleId = status === 201 ? (body as { sale?: { id?: unknown } } | null)?.sale?.id : undefined;
      const sale = typeof saleId === "string" ? storeSales(ctx).find((candidate) => candidate.id === saleId) : undefined;
      // A refusal under the key recorded nothing.
      return json(sale ? { state: "recorded", result: toSaleResult(sale) } : { state: "none" });
    },
  },
  {
    method: "GET",
    path: "/sales/:id",
    handler: (ctx) => json(toSaleDetail(ctx.state, findSale(ctx))),
  },
  {
    method: "POST",
    path: "/sales",
    saysWhatItTouches: true,
    handler: idempotent((ctx) => {
      const input = readCreateSale(ctx);
      for (const check of SALE_CHECKS) check(ctx, input);
      const sale = newSale(ctx, input, fiscalNow(ctx.state.fiscal));
      sale.cashRegisterSessionId = cashSessionOfSale(ctx);
      markUnitsSold(ctx, sale.items.map((item) => item.itemId));
      ctx.state.sales.push(sale);
      moveStock(ctx.state, sale, -1, sale.operator);
      if (input.emitNFCe) sendNfce(sale, ctx.state);
      return json(toSaleResult(sale), 201);
    }),
  },
  {
    method: "POST",
    path: "/sales/:id/nfce",
    guards: [nfceOn],
    handler: (ctx) => {
      const sale = findSale(ctx);
      sendNfce(sale, ctx.state);
      return json(toSaleResult(sale));
    },
  },
  {
    method: "POST",
    path: "/sales/:id/nfce/cancel",
    guards: [nfceOn, requirePermission("cancel_sale")],
    handler: (ctx) => {
      const sale = findSale(ctx);
      const reason = typeof (ctx.body as { reason?: unknown } | undefined)?.reason === "string" ? ((ctx.body as { reason: string }).reason).trim() : "";
      if (reason.length < REASON_MIN || reason.length > REASON_MAX) throw new HttpError(422, "O motivo precisa ter entre 15 e 255 caracteres.");
      cancelNfce(sale, ctx.state.fiscal);
      returnSaleStock(ctx.state, sale, signedInName(ctx));
      return json(toSale(sale));
    },
  },
  {
    method: "GET",
    path: "/sales/:id/nfce/xml",
    guards: [nfceOn],
    handler: (ctx) => {
      const sale = findSale(ctx);
      if (sale.nfceKey === null || (sale.status !== "autorizada" && sale.status !== "cancelada") || sale.nfceProtocol === null) {
        throw new HttpError(404, "Esta venda não tem XML de NFC-e autorizada.");
      }
      return text(nfceXml(sale), 200, "application/xml; charset=utf-8");
    },
  },
  {
    method: "POST",
    path: "/sales/:id/cancel",
    guards: [requirePermission("cancel_sale")],
    saysWhatItTouches: true,
    handler: (ctx) => {
      const sale = findSale(ctx);
      if (sale.status === "cancelada") throw new HttpError(409, SALE_CANCELLED_MESSAGE);
      if (sale.nfceProtocol !== null || sale.nfceEmissionType === 9) {
        throw new HttpError(422, "Esta venda tem NFC-e: cancele a NFC-e em vez da venda.");
      }
      sale.status = "cancelada";
      sale.cancelledAt = new Date(fiscalNow(ctx.state.fiscal)).toISOString();
      returnSaleStock(ctx.state, sale, signedInName(ctx));
      return json(toSale(sale));
    },
  },
];
