// The stand-in's layers, checked by `scripts/lint`. Imports run one way:
//   server → routes → <domain> rules → <domain> records → src/records.ts
// The top (server.ts and the files that start and script it: stub.ts, control.ts, index.ts,
// main.ts) composes everything; state.ts and seeds/ sit on the side: they import the domains, and
// only the top, the routes and the request's plumbing that carries the state reach them. General
// readers are leaves directly in src/, never in routes/. .dependency-cruiser.test.mjs proves that
// an import through each of these holes is refused.
// Type imports count as imports (tsPreCompilationDeps): a circle of types is still a circle.

const TOP = "^src/(server|stub|control|index|main)\\.ts$";
const SIDE = "^src/(state\\.ts|seeds\\.ts|seeds/)";
const ROUTES = "^src/routes/";
// The request's plumbing that hands the whole state to the routes: the context, the sessions, the
// idempotency keys and the router. Only the top and the routes use them.
const CARRIERS = "^src/(context|sessions|idempotency|router)\\.ts$";
// The general leaves directly in src/: readers, replies, errors, guards and the like, which any
// domain may use; they import only each other. A new file directly in src/ that is none of the
// above is held like a domain: it never reaches state.ts or seeds/.
const LEAVES = `^src/(${[
  "api-base", "bounds", "cors", "dates", "documents", "errors", "features", "fields", "guards",
  "multipart", "paging", "parentWatch", "public-site", "query-params", "records", "reply", "request",
  "requestLog", "scripts", "session-messages", "shop-day", "text-bounds",
].join("|")})\\.ts$`;

module.exports = {
  forbidden: [
    { name: "no-circular", severity: "error", comment: "An import circle, types included.", from: {}, to: { circular: true } },
    {
      name: "nothing-imports-the-top",
      severity: "error",
      comment: "The server and the files that start it are the top: nothing below imports them.",
      from: { path: "^src/", pathNot: TOP },
      to: { path: TOP },
    },
    {
      name: "routes-only-from-the-top",
      severity: "error",
      comment: "Only the top reaches the routes; what a rule needs from a route file belongs in a domain or a general module.",
      from: { path: "^src/", pathNot: [TOP, "^src/routes/"] },
      to: { path: "^src/routes/" },
    },
    {
      name: "state-and-seeds-on-the-side",
      severity: "error",
      comment: "state.ts and seeds/ compose and fill the domains' slices: nothing but the top, the routes and the state's carriers reaches them, through any chain of imports.",
      from: { path: "^src/", pathNot: [TOP, SIDE, ROUTES, CARRIERS] },
      to: { path: SIDE, reachable: true },
    },
    {
      name: "carriers-only-for-the-top-and-routes",
      severity: "error",
      comment: "The request's context, sessions, idempotency keys and router carry the whole state: only the top, the routes and each other use them.",
      from: { path: "^src/", pathNot: [TOP, ROUTES, CARRIERS] },
      to: { path: CARRIERS },
    },
    {
      name: "general-leaves-are-leaves",
      severity: "error",
      comment: "The general leaves directly in src/ import only each other, never a domain, a route or the state.",
      from: { path: LEAVES },
      to: { path: "^src/", pathNot: LEAVES },
    },
    {
      name: "records-below-rules",
      severity: "error",
      comment: "A domain's records files (records.ts, <part>-records.ts) hold records: they import only other records and general leaves, never rules.",
      from: { path: "^src/[^/]+/[a-z-]*records\\.ts$" },
      to: { path: "^src/[^/]+/", pathNot: "^src/[^/]+/[a-z-]*records\\.ts$" },
    },
    {
      name: "shared-records-are-the-leaf",
      severity: "error",
      comment: "src/records.ts is the entity types every domain shares: it imports no domain.",
      from: { path: "^src/records\\.ts$" },
      to: { path: "^src/[^/]+/" },
    },
    {
      name: "sources-not-to-tests",
      severity: "error",
      comment: "The stand-in's sources never import its tests.",
      from: { path: "^src/" },
      to: { path: "^test/" },
    },
  ],
  options: {
    doNotFollow: { path: "node_modules" },
    exclude: { path: "^node_modules/" },
    tsPreCompilationDeps: true,
    tsConfig: { fileName: "tsconfig.json" },
  },
};
