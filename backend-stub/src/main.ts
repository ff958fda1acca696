// `npm start`: the stand-in as its own process, for the demo and for tests in other languages.
//   --port N               (or BALCORA_STUB_PORT; default 3086; 0 picks a free port)
//   --host 127.0.0.1       (anything else is refused)
//   --cors-origin PATTERN  (repeatable, or BALCORA_STUB_CORS_ORIGINS=a,b; added to the defaults)
//   --access-token-ttl-ms N
//   --parent-pid N         (or BALCORA_STUB_PARENT_PID; end when that process ends)
//   --site DIR             (or BALCORA_STUB_SITE_DIR) serve the interface's export in DIR as the shop's public site
//   --seed year            (adds a busy shop's year of sales and finance to the demo store, for the benchmarks)
// Prints "Balcora stand-in listening on http://127.0.0.1:PORT/api/v1" once it accepts requests.

import { parseArgs } from "node:util";
import { DEFAULT_CORS_ORIGINS } from "./cors.js";
import { watchParent } from "./parentWatch.js";
import { seedYear } from "./seeds/year.js";
import { LOOPBACK_HOST, startStub } from "./stub.js";

export const DEFAULT_PORT = 3086;

function wholeNumber(name: string, raw: string | undefined, fallback: number | undefined): number | undefined {
  if (raw === undefined || raw === "") return fallback;
  if (!/^\d+$/.test(raw)) throw new Error(`${name} must be a whole number, got "${raw}"`);
  return Number(raw);
}

function listOf(raw: string | undefined): string[] {
  return (raw ?? "").split(",").map((item) => item.trim()).filter((item) => item !== "");
}

async function main(): Promise<void> {
  const { values } = parseArgs({
    options: {
      port: { type: "string" },
      host: { type: "string" },
      "cors-origin": { type: "string", multiple: true },
      "access-token-ttl-ms": { type: "string" },
      "parent-pid": { type: "string" },
      site: { type: "string" },
      seed: { type: "string" },
    },
    strict: true,
  });
  const host = values.host ?? LOOPBACK_HOST;
  if (host !== LOOPBACK_HOST) throw new Error(`the stand-in listens on ${LOOPBACK_HOST} only, not on ${host}`);
  if (values.seed !== undefined && values.seed !== "year") throw new Error(`--seed takes "year" only, not "${values.seed}"`);

  const stub = await startStub({
    host: LOOPBACK_HOST,
    port: wholeNumber("--port", values.port ?? process.env.BALCORA_STUB_PORT, DEFAULT_PORT),
    accessTokenTtlMs: wholeNumber("--access-token-ttl-ms", values["access-token-ttl-ms"], undefined),
    corsOrigins: [...DEFAULT_CORS_ORIGINS, ...(values["cors-origin"] ?? []), ...listOf(process.env.BALCORA_STUB_CORS_ORIGINS)],
    siteDir: values.site ?? (process.env.BALCORA_STUB_SITE_DIR || undefined),
  });
  if (values.seed === "year") seedYear(stub.state);

  // When the parent is gone its end of stdout may be too; a failed write must not crash the stop.
  process.stdout.on("error", () => {});
  let stopping = false;
  const stop = (reason: string) => {
    if (stopping) return;
    stopping = true;
    console.log(`Balcora stand-in stopping (${reason})`);
    void stub.close().then(() => process.exit(0));
  };
  for (const signal of ["SIGTERM", "SIGINT", "SIGHUP"] as const) process.on(signal, () => stop(signal));
  watchParent(stop, { parentPid: wholeNumber("--parent-pid", values["parent-pid"] ?? process.env.BALCORA_STUB_PARENT_PID, undefined) });

  console.log(`Balcora stand-in listening on ${stub.url}`);
}

main().catch((error: unknown) => {
  console.error(`backend-stub: ${error instanceof Error ? error.message : String(error)}`);
  process.exit(1);
});
