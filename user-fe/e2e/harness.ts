// End-to-end harness: the static export served on loopback, the stand-in on the port compiled
// into the export, and Debian's Chromium through playwright-core. One stand-in and one browser
// per test file; a new browser context per test; a page error or console error fails the test.

import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { extname, join, normalize } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium, type Browser, type BrowserContext, type Page } from "playwright-core";
import { startStub, type RunningStub } from "../../backend-stub/src/index";

const OUT_DIR = fileURLToPath(new URL("../out/", import.meta.url));
const TYPES: Record<string, string> = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".txt": "text/plain; charset=utf-8",
  ".json": "application/json",
  ".svg": "image/svg+xml",
  ".woff2": "font/woff2",
  ".ico": "image/x-icon",
};

function fileFor(urlPath: string): string {
  const safe = normalize(decodeURIComponent(urlPath)).replace(/^(\.\.[/\\])+/, "");
  const candidate = join(OUT_DIR, safe);
  if (existsSync(candidate) && statSync(candidate).isFile()) return candidate;
  const index = join(candidate, "index.html");
  if (existsSync(index)) return index;
  // Unknown paths get the root page, as the shell's asset server answers them.
  return join(OUT_DIR, "index.html");
}

export async function serveExport(): Promise<{ server: Server; origin: string }> {
  if (!existsSync(join(OUT_DIR, "index.html"))) throw new Error("user-fe/out is missing: build the export first");
  const server = createServer((req, res) => {
    const file = fileFor(new URL(req.url ?? "/", "http://x").pathname);
    res.writeHead(200, { "Content-Type": TYPES[extname(file)] ?? "application/octet-stream" });
    createReadStream(file).pipe(res);
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, origin: `http://127.0.0.1:${(server.address() as AddressInfo).port}` };
}

export interface E2e {
  stub: RunningStub;
  origin: string;
  browser: Browser;
  close(): Promise<void>;
}

export async function startE2e(): Promise<E2e> {
  const stub = await startStub({ port: 3086 });
  const { server, origin } = await serveExport();
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"],
  });
  return {
    stub,
    origin,
    browser,
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
      await stub.close();
    },
  };
}

// A fresh context whose page fails the test on any page error or console error.
export async function openPage(e2e: E2e, ignoreConsole: RegExp[] = []): Promise<{ context: BrowserContext; page: Page; problems: string[] }> {
  const context = await e2e.browser.newContext({ baseURL: e2e.origin });
  const page = await context.newPage();
  const problems: string[] = [];
  page.on("pageerror", (error) => problems.push("pageerror: " + error.message));
  page.on("console", (message) => {
    if (message.type() !== "error") return;
    const text = message.text();
    if (!ignoreConsole.some((pattern) => pattern.test(text))) problems.push("console.error: " + text);
  });
  return { context, page, problems };
}
