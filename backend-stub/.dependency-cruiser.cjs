// The stand-in's layers, checked by `scripts/lint`. Imports run one way:
//   server → routes → <domain> rules → <domain> records → src/records.ts
// The top (server.ts and the files that start and script it: stub.ts, control.ts, index.ts,
// main.ts) composes everything; state.ts and seeds/ sit on the side: they import the domains, no
// domain imports them. General readers are leaves directly in src/, never in routes/.
// Type imports count as imports (tsPreCompilationDeps): a circle of types is still a circle.

const TOP = "^src/(server|stub|control|index|main)\\.ts$";
const SIDE = "^src/(state\\.ts|seeds\\.ts|seeds/)";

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
      comment: "state.ts and seeds/ compose and fill the domains' slices: no domain imports them.",
      from: { path: "^src/[^/]+/", pathNot: [TOP, SIDE, "^src/routes/"] },
      to: { path: SIDE },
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
