// The import rules of .dependency-cruiser.cjs refuse what they are there to refuse: each probe is
// a small tree laid out like this package, with one import through a hole the rules once had,
// beside imports that are allowed. Run by scripts/lint.
import { testRefusals } from "../scripts/lint-probe.mjs";

const cases = [
  {
    what: "the kit reaching shared/api through a formatter",
    files: {
      "ui/button.tsx": 'import { money } from "@/shared/format/money";\nexport const b = money;\n',
      "shared/format/money.ts": 'import { client } from "@/shared/api/client";\nexport const money = client;\n',
      "shared/api/client.ts": "export const client = 1;\n",
    },
    refused: [
      "shared-leaves-are-leaves: shared/format/money.ts → shared/api/client.ts",
      "ui-reaches-only-shared-leaves: ui/button.tsx → shared/api/client.ts",
    ],
  },
  {
    what: "the build constants importing the kit",
    files: {
      "shared/config/keys.ts": 'import { b } from "@/ui/button";\nexport const k = b;\n',
      "ui/button.tsx": "export const b = 1;\n",
    },
    refused: ["shared-leaves-are-leaves: shared/config/keys.ts → ui/button.tsx"],
  },
  {
    what: "a feature importing another along a direction nobody decided",
    files: {
      "features/billing/rules.ts": 'import { p } from "@/features/pos";\nexport const r = p;\n',
      "features/pos/index.ts": 'import { s } from "@/features/sales";\nexport const p = s;\n',
      "features/sales/index.ts": "export const s = 1;\n",
    },
    refused: ["feature-directions-billing: features/billing/rules.ts → features/pos/index.ts"],
  },
  {
    what: "a new feature importing another",
    files: {
      "features/loyalty/rules.ts": 'import { s } from "@/features/sales";\nexport const r = s;\n',
      "features/sales/index.ts": "export const s = 1;\n",
    },
    refused: ["feature-directions-undeclared: features/loyalty/rules.ts → features/sales/index.ts"],
  },
  {
    what: "product code importing a test helper",
    files: {
      "features/finance/rules.ts": 'import { row } from "./boletos/fixtures.testing";\nexport const r = row;\n',
      "features/finance/boletos/fixtures.testing.ts": "export const row = 1;\n",
      "features/finance/rules.test.ts": 'import { row } from "./boletos/fixtures.testing";\nexport const t = row;\n',
    },
    refused: ["product-not-to-test-code: features/finance/rules.ts → features/finance/boletos/fixtures.testing.ts"],
  },
];

testRefusals(import.meta.dirname, cases);
