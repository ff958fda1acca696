// Spreadsheet imports of products, customers and open titles: parse (headers, a sample and a first
// guess of the mapping), preview (each row's verdict, nothing written) and commit (the same
// verdicts, written; a retried commit under the same Idempotency-Key writes once). Admins and
// managers only; customers need the customer feature, titles a started finance.

import type { Guard, RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { featureOn } from "../features.js";
import { requireRole } from "../guards.js";
import { idempotent } from "../idempotency.js";
import { json } from "../reply.js";
import { planCustomers } from "../data-import/customers.js";
import { detectMapping, presetOf, type ImportKind } from "../data-import/headers.js";
import { counts, rowAnswer, type RowPlan } from "../data-import/plan.js";
import { planProducts } from "../data-import/products.js";
import { readRun, readUpload, uploadFingerprint } from "../data-import/run.js";
import { defaultCategoryOf, planTitles } from "../data-import/titles.js";
import { FINANCE_OFF_MESSAGE, NOT_STARTED_MESSAGE } from "./finance.js";

const UNKNOWN_KIND_MESSAGE = "Tipo de importação desconhecido.";
const CUSTOMERS_OFF_MESSAGE = "O cadastro de clientes não está habilitado nesta loja.";
const SAMPLE_ROWS = 5;
const KINDS: readonly ImportKind[] = ["products", "customers", "titles"];

function kindOf(ctx: RequestContext): ImportKind {
  const kind = ctx.params.kind as ImportKind;
  if (!KINDS.includes(kind)) throw new HttpError(404, UNKNOWN_KIND_MESSAGE);
  return kind;
}

const kindAllowed: Guard = (ctx) => {
  const kind = kindOf(ctx);
  if (kind === "customers" && !featureOn(ctx.store, "customer_management")) throw new HttpError(403, CUSTOMERS_OFF_MESSAGE);
  if (kind === "titles") {
    if (!featureOn(ctx.store, "finance")) throw new HttpError(403, FINANCE_OFF_MESSAGE);
    if (!ctx.state.finance.setups.some((setup) => setup.storeId === ctx.store?.id)) throw new HttpError(409, NOT_STARTED_MESSAGE);
  }
};
const guards = [requireRole("admin", "manager"), kindAllowed];

async function plansOf(ctx: RequestContext) {
  const kind = kindOf(ctx);
  const run = await readRun(ctx, kind);
  if (kind === "products") return { run, plans: planProducts(ctx, run) };
  if (kind === "customers") return { run, plans: planCustomers(ctx, run) };
  const store = { setup: ctx.state.finance.setups.find((setup) => setup.storeId === ctx.store!.id)!, finance: ctx.state.finance, storeId: ctx.store!.id };
  defaultCategoryOf(store, run.options.defaultCategoryId, run.options.direction === "receivable" ? "in" : "out");
  return { run, plans: planTitles(ctx, store, run) };
}

async function parse(ctx: RequestContext) {
  const kind = kindOf(ctx);
  const { sheet } = await readUpload(ctx);
  const preset = presetOf(sheet.headers, kind);
  return json({
    headers: sheet.headers,
    rowCount: sheet.rows.length,
    sample: sheet.rows.slice(0, SAMPLE_ROWS).map((row) => sheet.headers.map((_, index) => row.cells[index] ?? "")),
    preset,
    mapping: detectMapping(sheet.headers, kind, preset ?? "vendaLume"),
  });
}

async function preview(ctx: RequestContext) {
  const { plans } = await plansOf(ctx);
  return json({ counts: counts(plans), rows: plans.map(rowAnswer) });
}

async function commit(ctx: RequestContext) {
  const { run, plans } = await plansOf(ctx);
  const writing = (plan: RowPlan) => plan.action === "create" || plan.action === "update";
  for (const plan of plans) if (writing(plan)) plan.write?.();
  const tally = counts(plans);
  const failed = plans.filter((plan) => plan.action === "error");
  const cellsOf = new Map(run.sheet.rows.map((row) => [row.line, row.cells]));
  return json({
    created: tally.create,
    updated: tally.update,
    skipped: tally.skip,
    failed: tally.error,
    rows: plans.map(rowAnswer),
    headers: run.sheet.headers,
    errorRows: failed.map((plan) => ({
      line: plan.line,
      cells: cellsOf.get(plan.line) ?? [],
      messages: plan.messages.filter((message) => message.level === "error").map((message) => message.text),
    })),
  });
}

export const importRoutes: RouteDefinition[] = [
  { method: "POST", path: "/imports/:kind/parse", guards, handler: parse },
  { method: "POST", path: "/imports/:kind/preview", guards, handler: preview },
  { method: "POST", path: "/imports/:kind/commit", guards, handler: idempotent(commit, { fingerprint: uploadFingerprint }) },
];
