import { availableParallelism } from "node:os";
import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

import { HOOK_LIMIT_MS, TEST_LIMIT_MS, TIME_SCALE } from "./shared/wait-limit.testing";

// Dates are shown in the shop's time zone; the tables of bare dates against date-times only mean
// something there, whatever zone the machine running the tests is in. Set before the workers start
// so that they inherit it.
process.env.TZ = "America/Sao_Paulo";

export default defineConfig({
  resolve: {
    alias: { "@": fileURLToPath(new URL(".", import.meta.url)) },
  },
  esbuild: { jsx: "automatic" },
  test: {
    include: ["**/*.test.{ts,tsx}"],
    exclude: ["node_modules/**", ".next/**", "out/**"],
    environment: "node",
    env: { TZ: "America/Sao_Paulo" },
    // The screen tests drive React through user-event in jsdom: about a second each on an idle
    // machine, but five and more when the machine is shared and busy, which the 5 s default turned
    // into failures of whichever test ran slowest. No test here measures time. Both limits are
    // stretched by the run's factor (wait-limit.testing.ts).
    testTimeout: TEST_LIMIT_MS,
    setupFiles: ["./vitest.setup.ts"],
    // Hooks that start the stand-in or import a provider's whole module graph wait on the machine's
    // load most of all.
    hookTimeout: HOOK_LIMIT_MS,
    // Vitest leaves one core to itself by default: on two cores that is one file at a time, with
    // a core idle whenever that file waits. Every core the run may use takes a file, but fewer
    // when the run's factor says the machine is busy: Vitest gives a starting worker a fixed
    // minute to answer, which a fork among many on cores shared with other work can miss.
    maxWorkers: Math.max(2, Math.ceil((availableParallelism() * 2) / Math.max(2, TIME_SCALE))),
  },
});
