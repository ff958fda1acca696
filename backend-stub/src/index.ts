// The stand-in back-end's entry for tests and the demo: start a stub, script it through
// `control`, and extend it with routes that use the same helpers as its own.

export { startStub, LOOPBACK_HOST } from "./stub.js";
export type { RunningStub, StartStubOptions } from "./stub.js";
export type { StubControl } from "./control.js";
export type { FailureOptions } from "./scripts.js";
export type { LoggedRequest } from "./requestLog.js";
export type { Guard, Handler, HttpMethod, RequestContext, RouteDefinition } from "./context.js";
export type {
  Customer,
  CustomerAddress,
  LoginResponse,
  PermissionSetting,
  Product,
  Role,
  SessionUser,
  StubState,
  StubStore,
  StubUser,
} from "./state.js";

export { API_BASE } from "./server.js";
export { HttpError, defaultMessage } from "./errors.js";
export { json, noContent, text, download, attachmentDisposition } from "./reply.js";
export type { Reply, DownloadOptions } from "./reply.js";
export { requireRole, requirePermission, hasPermission } from "./guards.js";
export { paginate, readPaging, DEFAULT_PER_PAGE, MAX_PER_PAGE } from "./paging.js";
export type { Page, Paging } from "./paging.js";
export { idempotent, IDEMPOTENCY_HEADER, REPLAYED_HEADER } from "./idempotency.js";
export type { IdempotencyOptions } from "./idempotency.js";
export { DEFAULT_CORS_ORIGINS, SHELL_ORIGIN } from "./cors.js";
export { DEFAULT_ACCESS_TOKEN_TTL_MS } from "./sessions.js";
export { SEED_PASSWORD, SEED_STORE_ID } from "./seeds.js";

// What the interface's end-to-end suites use to set the stand-in up and read it back: they reach
// the stand-in only through this entry (or over HTTP).
export { shopDayPlus, shopToday } from "./shop-day.js";
export { payCharge, registerCharge } from "./billing/bank.js";
export { purchasePayables } from "./finance/purchase-titles.js";
export type { StubFinanceTitle } from "./finance/records.js";
export { NO_NFCE } from "./sales/records.js";
export type { StubSale } from "./sales/records.js";
export { zipNames } from "./accountant/zip.js";
export { cpfOf, csvBytes, xlsxBytes } from "./sheet-files.js";
