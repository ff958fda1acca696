// Probes of a package's import rules (.dependency-cruiser.cjs): a handful of small files written
// into a scratch folder laid out like the package, cruised with the package's own configuration
// and its own dependency-cruiser. Answers each violation as "rule: from → to", so a test of the
// configuration can say which imports are refused.
//   testRefusals(packageDir, [{ what, files: { "src/a.ts": "import './b';", … }, refused: ["rule: from → to"] }])

import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { promisify } from "node:util";

const run = promisify(execFile);

const TSCONFIG = {
  compilerOptions: { module: "esnext", moduleResolution: "bundler", jsx: "react-jsx", strict: true, paths: { "@/*": ["./*"] } },
};

async function probeImports(packageDir, files) {
  const scratch = mkdtempSync(join(tmpdir(), "lint-probe-"));
  try {
    writeFileSync(join(scratch, "tsconfig.json"), JSON.stringify(TSCONFIG));
    for (const [path, text] of Object.entries(files)) {
      mkdirSync(dirname(join(scratch, path)), { recursive: true });
      writeFileSync(join(scratch, path), text);
    }
    const folders = [...new Set(Object.keys(files).map((path) => path.split("/")[0]))];
    // depcruise exits non-zero when it finds violations; the JSON report is what counts.
    const { stdout } = await run(
      join(packageDir, "node_modules/.bin/depcruise"),
      [...folders, "--config", join(packageDir, ".dependency-cruiser.cjs"), "--output-type", "json"],
      { cwd: scratch, maxBuffer: 16 * 1024 * 1024 },
    ).catch((error) => (error.stdout ? error : Promise.reject(error)));
    const report = JSON.parse(stdout);
    return report.summary.violations.map((v) => `${v.rule.name}: ${v.from} → ${v.to}`);
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

// One test per case: the violations found are exactly the ones the case names as refused.
export function testRefusals(packageDir, cases) {
  for (const { what, files, refused } of cases) {
    test(`refused: ${what}`, async () => {
      assert.deepEqual((await probeImports(packageDir, files)).sort(), [...refused].sort());
    });
  }
}
