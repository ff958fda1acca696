// The interface's layers, checked by `scripts/lint`. Imports run one way:
//   app → features → shared → (nothing of ours); shared may use the kit (ui), and the kit uses only
//   shared's leaves (format, config). Among features: settings → finance → billing,
//   pos → sales → customers; a feature reaches another only through that feature's index.ts or its
//   api.ts (its calls and records, kept lean so a page can take them without the feature's screens).
// Type imports count as imports (tsPreCompilationDeps): a circle of types is still a circle.

const TEST_CODE = [
  "\\.test\\.tsx?$",
  "\\.testing\\.tsx?$",
  "^e2e/",
  "^shared/testing/",
  "/fixtures/",
  "^vitest\\.(config|setup)\\.ts$",
];
const PRODUCT = "^(app|features|shared|ui)/";
// Which other features each feature's code (its tests included) may import. Every direction is a
// decision: a new one is written here, with the circle rule and the order below still holding.
// A feature missing from this list imports no other feature.
const FEATURE_DIRECTIONS = {
  accountant: ["finance"],
  "app-update": ["pos"],
  billing: ["erp-connection"],
  "complementary-billing": ["billing", "erp-connection"],
  "data-import": ["finance"],
  finance: ["billing", "customers", "purchases"],
  frame: ["app-update", "pos"],
  inventory: ["products"],
  "nfe-drafts": ["fiscal"],
  pos: ["cash-register", "customers", "sales"],
  purchases: ["inventory", "products"],
  quotes: ["customers", "pos", "products", "service-orders", "settings"],
  reports: ["finance", "products", "sales"],
  sales: ["customers"],
  "service-orders": ["products", "reports", "sales"],
  settings: ["billing", "customers", "erp-connection", "finance", "fiscal", "products", "purchases", "sync"],
  "stock-counts": ["inventory", "products"],
};
const DIRECTED = Object.keys(FEATURE_DIRECTIONS).join("|");
// The leaves of shared/: the formatters and the build constants, which everything may use.
const LEAVES = "^shared/(format|config)/";
const FEATURE_ORDER = [
  // [lower, the ones above it that it must not import]
  ["billing", "finance|settings"],
  ["finance", "settings"],
  ["customers", "sales|pos"],
  ["sales", "pos"],
];

module.exports = {
  forbidden: [
    { name: "no-circular", severity: "error", comment: "An import circle, types included.", from: {}, to: { circular: true } },
    {
      name: "nothing-imports-app",
      severity: "error",
      comment: "The route tree is the top: only its own pages import from it.",
      from: { path: "^(features|shared|ui)/" },
      to: { path: "^app/" },
    },
    {
      name: "shared-not-to-features",
      severity: "error",
      comment: "shared/ is what features stand on: it never reaches up into a feature.",
      from: { path: "^shared/" },
      to: { path: "^features/" },
    },
    {
      name: "ui-only-shared-leaves",
      severity: "error",
      comment: "The kit knows no feature and of shared only its leaves (format, config): pass the rest in.",
      from: { path: "^ui/" },
      to: { path: "^(features|app)/|^shared/(?!format/|config/)" },
    },
    {
      name: "shared-leaves-are-leaves",
      severity: "error",
      comment: "shared/format and shared/config are the leaves everything may use: they import nothing else of ours.",
      from: { path: LEAVES },
      to: { path: "^(app|features|shared|ui)/", pathNot: LEAVES },
    },
    {
      name: "ui-reaches-only-shared-leaves",
      severity: "error",
      comment: "The kit reaches, through any chain of imports, nothing of shared but its leaves.",
      from: { path: "^ui/" },
      to: { path: "^(features|app)/|^shared/", pathNot: LEAVES, reachable: true },
    },
    ...Object.entries(FEATURE_DIRECTIONS).map(([feature, allowed]) => ({
      name: `feature-directions-${feature}`,
      severity: "error",
      comment: `features/${feature} imports only ${allowed.map((f) => `features/${f}`).join(", ")} of the other features; a new direction is a decision written in FEATURE_DIRECTIONS.`,
      from: { path: `^features/${feature}/` },
      to: { path: "^features/", pathNot: `^features/(${[feature, ...allowed].join("|")})/` },
    })),
    {
      name: "feature-directions-undeclared",
      severity: "error",
      comment: "A feature without an entry in FEATURE_DIRECTIONS imports no other feature; a new direction is a decision written there.",
      from: { path: "^features/([^/]+)/", pathNot: `^features/(${DIRECTED})/` },
      to: { path: "^features/", pathNot: "^features/$1/" },
    },
    {
      name: "feature-through-its-index",
      severity: "error",
      comment: "A feature reaches another only through what that one exports from its index.ts or api.ts.",
      from: { path: "^features/([^/]+)/", pathNot: TEST_CODE },
      to: { path: "^features/", pathNot: ["^features/$1/", "^features/[^/]+/(index|api)\\.tsx?$"] },
    },
    ...FEATURE_ORDER.map(([lower, above]) => ({
      name: `feature-order-${lower}`,
      severity: "error",
      comment: `features/${lower} sits below ${above.split("|").join(" and ")}: it must not import them.`,
      from: { path: `^features/${lower}/` },
      to: { path: `^features/(${above})/` },
    })),
    {
      name: "product-not-to-test-code",
      severity: "error",
      comment: "Product code never imports tests, fixtures or test helpers.",
      from: { path: PRODUCT, pathNot: TEST_CODE },
      to: { path: TEST_CODE },
    },
    {
      name: "product-not-to-stand-in",
      severity: "error",
      comment: "The stand-in back-end is no part of the product.",
      from: { path: PRODUCT, pathNot: TEST_CODE },
      to: { path: "^\\.\\./backend-stub/" },
    },
    {
      name: "tests-reach-stand-in-through-its-entry",
      severity: "error",
      comment: "Tests speak to the stand-in over HTTP, or use what its one test entry (test/interface-entry.ts) exports.",
      from: { path: TEST_CODE },
      to: { path: "^\\.\\./backend-stub/", pathNot: "^\\.\\./backend-stub/test/interface-entry\\.ts$" },
    },
  ],
  options: {
    // The stand-in is cruised by its own configuration; here only the imports that reach it count.
    doNotFollow: { path: ["node_modules", "^\\.\\./backend-stub/"] },
    exclude: { path: "^(node_modules|out|\\.next)/" },
    tsPreCompilationDeps: true,
    tsConfig: { fileName: "tsconfig.json" },
    enhancedResolveOptions: { exportsFields: ["exports"], conditionNames: ["import", "require", "node", "default"], extensions: [".ts", ".tsx", ".js", ".mjs"] },
  },
};
