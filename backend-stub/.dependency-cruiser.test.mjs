// The import rules of .dependency-cruiser.cjs refuse what they are there to refuse: each probe is
// a small tree laid out like this package, with one import through a hole the rules once had,
// beside imports that are allowed. Run by scripts/lint.
import { testRefusals } from "../scripts/lint-probe.mjs";

const state = {
  "src/state.ts": 'import type { Sale } from "./sales/records.js";\nexport type StubState = { sales: Sale[] };\n',
  "src/sales/records.ts": "export type Sale = { id: string };\n",
};

const cases = [
  {
    what: "a domain reaching state.ts through a new file directly in src/",
    files: {
      ...state,
      "src/sales/rules.ts": 'import { world } from "../world.js";\nexport const r = world;\n',
      "src/world.ts": 'import type { StubState } from "./state.js";\nexport const world = (s: StubState) => s;\n',
    },
    refused: [
      "state-and-seeds-on-the-side: src/sales/rules.ts → src/state.ts",
      "state-and-seeds-on-the-side: src/world.ts → src/state.ts",
    ],
  },
  {
    what: "a domain reaching state.ts through the request's context",
    files: {
      ...state,
      "src/sales/rules.ts": 'import type { Context } from "../context.js";\nexport type R = Context;\n',
      "src/context.ts": 'import type { StubState } from "./state.js";\nexport type Context = { state: StubState };\n',
      "src/routes/sales.ts": 'import type { Context } from "../context.js";\nimport type { StubState } from "../state.js";\nexport type R = [Context, StubState];\n',
    },
    refused: [
      "carriers-only-for-the-top-and-routes: src/sales/rules.ts → src/context.ts",
      "state-and-seeds-on-the-side: src/sales/rules.ts → src/state.ts",
    ],
  },
  {
    what: "a general leaf importing a domain",
    files: {
      "src/guards.ts": 'import { can } from "./sales/rules.js";\nexport const g = can;\n',
      "src/sales/rules.ts": 'import { refuse } from "../errors.js";\nexport const can = refuse;\n',
      "src/errors.ts": "export const refuse = 1;\n",
    },
    refused: ["general-leaves-are-leaves: src/guards.ts → src/sales/rules.ts"],
  },
];

testRefusals(import.meta.dirname, cases);
