import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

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
    // Screen tests type and click through whole dialogs; on a busy machine that outlasts the
    // default 5 s. The limit only catches a test that hangs: nothing here measures speed.
    testTimeout: 20_000,
  },
});
