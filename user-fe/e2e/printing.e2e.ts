// Printing through the print dialog in Chromium, with no printer chosen: the receipt alone on the
// printed page, at the roll's width and the receipt's length; A4 documents at the stylesheet's A4.
// window.print is replaced in the page to observe the call; the PDF printout proves the page size.

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { before, beforeEach, describe, it } from "node:test";
import { fileURLToPath } from "node:url";
import { build } from "esbuild";
import type { Page } from "playwright-core";
import { PREVIEW_TEXTS } from "../features/receipt-preview/texts";
import { useE2eSuite, type E2e } from "./harness";

let e2e: E2e;
let page: Page;
let harness: string;

const PAGE = "/e2e-print/";
const POINTS_PER_MM = 72 / 25.4;

// A bare page with the export's own stylesheets: the print rules under test, without the
// application's pages around them.
function barePage(): string {
  const index = readFileSync(fileURLToPath(new URL("../out/index.html", import.meta.url)), "utf8");
  const styles = index.match(/<link rel="stylesheet"[^>]*>/g) ?? [];
  assert.ok(styles.length > 0, "the export links its stylesheet");
  return `<!DOCTYPE html><html lang="pt-BR"><head><meta charset="utf-8">${styles.join("")}</head><body></body></html>`;
}

useE2eSuite({ use: (test) => ({ e2e, page } = test) });

before(async () => {
  const bundled = await build({
    entryPoints: [fileURLToPath(new URL("./print-harness.entry.tsx", import.meta.url))],
    bundle: true,
    format: "iife",
    write: false,
    jsx: "automatic",
    logLevel: "silent",
    define: { "process.env": "{}" },
  });
  harness = bundled.outputFiles[0].text;
});
beforeEach(async () => {
  const html = barePage();
  await page.route(`${e2e.origin}${PAGE}`, (route) => route.fulfill({ status: 200, contentType: "text/html", body: html }));
  await page.goto(PAGE);
  await page.evaluate(() => {
    const calls: { rule: string | null; receipt: boolean }[] = [];
    (window as unknown as { __printCalls: typeof calls }).__printCalls = calls;
    window.print = () => {
      calls.push({
        rule: document.getElementById("print-page-size")?.textContent ?? null,
        receipt: document.querySelector("#print-root [data-receipt], #print-root #warranty-receipt") !== null,
      });
    };
  });
  await page.addScriptTag({ content: harness });
  await page.waitForFunction(() => window.__printUnderTest !== undefined);
});

const printCalls = () => page.evaluate(() => (window as unknown as { __printCalls: { rule: string | null; receipt: boolean }[] }).__printCalls);

async function waitForPrint(count = 1) {
  await page.waitForFunction((n) => (window as unknown as { __printCalls: unknown[] }).__printCalls.length >= n, count);
}

// The receipt's height as the provider measures it, laid out off screen.
const receiptHeight = () =>
  page.evaluate(() => {
    const root = document.getElementById("print-root")!;
    root.setAttribute("style", "display:block;position:absolute;left:-10000px;top:0;visibility:hidden");
    const height = root.firstElementChild!.getBoundingClientRect().height;
    root.removeAttribute("style");
    return height;
  });

// Page sizes of a PDF printout, in millimetres, from the MediaBox of each page object.
function pdfPages(pdf: Buffer): { width: number; height: number }[] {
  const text = pdf.toString("latin1");
  const boxes = [...text.matchAll(/\/Type\s*\/Page\b[\s\S]*?\/MediaBox\s*\[\s*([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s*\]/g)];
  return boxes.map((m) => ({ width: (Number(m[3]) - Number(m[1])) / POINTS_PER_MM, height: (Number(m[4]) - Number(m[2])) / POINTS_PER_MM }));
}

describe("print dialog path", () => {
  for (const [paper, width] of [["bobina80", 80], ["bobina58", 58]] as const) {
    it(`a receipt on ${paper} without a chosen printer opens the dialog at ${width} mm by the receipt's length`, async () => {
      const path = await page.evaluate((p) => window.__printUnderTest!.receipt(p, 30), paper);
      assert.equal(path, "dialog");
      await waitForPrint();
      const length = Math.ceil((25.4 * (await receiptHeight())) / 96) + 8;
      assert.ok(length > 100, `a 30-line receipt is long (${length} mm)`);
      assert.deepEqual(await printCalls(), [{ rule: `@page { size: ${width}mm ${length}mm; margin: 0; }`, receipt: true }]);

      await page.emulateMedia({ media: "print" });
      const shown = await page.evaluate(() => ({
        app: getComputedStyle(document.getElementById("app-root")!).display,
        receipt: getComputedStyle(document.getElementById("print-root")!).display,
      }));
      assert.deepEqual(shown, { app: "none", receipt: "block" });

      const pages = pdfPages(await page.pdf({ preferCSSPageSize: true }));
      assert.equal(pages.length, 1, "the whole receipt on one page");
      assert.ok(Math.abs(pages[0].width - width) < 0.5 && Math.abs(pages[0].height - length) < 0.5, JSON.stringify(pages));

      await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
      assert.equal(await page.evaluate(() => document.getElementById("print-page-size")), null);
      assert.equal(await page.evaluate(() => document.getElementById("print-root")!.childElementCount), 0);
    });
  }

  it("a warranty term prints on A4 without a page rule of its own", async () => {
    await page.evaluate(() => window.__printUnderTest!.warranty());
    await waitForPrint();
    assert.deepEqual(await printCalls(), [{ rule: null, receipt: true }]);
    await page.emulateMedia({ media: "print" });
    const pages = pdfPages(await page.pdf({ preferCSSPageSize: true }));
    assert.equal(pages.length, 1);
    assert.ok(Math.abs(pages[0].width - 210) < 0.5 && Math.abs(pages[0].height - 297) < 0.5, JSON.stringify(pages));
  });

  it("a second receipt replaces the page rule of the first", async () => {
    await page.evaluate(() => window.__printUnderTest!.receipt("bobina80", 5));
    await waitForPrint(1);
    await page.evaluate(() => window.__printUnderTest!.receipt("bobina58", 5));
    await waitForPrint(2);
    assert.equal(await page.evaluate(() => document.querySelectorAll("#print-page-size").length), 1);
    assert.match((await printCalls())[1].rule ?? "", /size: 58mm /);
  });
});

describe("receipt preview page", () => {
  it("in a build without development tools shows only its notice", async () => {
    await page.goto("/debug/receipt/");
    await page.getByText(PREVIEW_TEXTS.devOnly).waitFor();
    assert.equal(await page.getByText(PREVIEW_TEXTS.title).count(), 0);
  });
});
