// Accessibility in Chromium against the stand-in: the automatic checker runs over every page of
// the manager's sidebar, a customer's page and the counter's payment dialog, and the counter's
// dialogs give the focus back to what opened them.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import axe from "axe-core";
import type { Page } from "playwright-core";
import { FRAME_TEXTS } from "../features/frame/texts";
import { DISCOUNT_TEXTS, PAYMENT_TEXTS, POS_TEXTS } from "../features/pos/texts";
import { signIn, useE2eSuite, type E2e } from "./harness";
import { waitForPageIdle } from "./page-idle";

let e2e: E2e;
let page: Page;

// Some pages ask for records the stand-in leaves out on purpose (404) or that need a set-up the
// seeds lack: the browser logs those refusals itself.
const EXPECTED_NETWORK_NOISE = [/Failed to load resource/, /net::ERR_/];

useE2eSuite({ noise: EXPECTED_NETWORK_NOISE, use: (test) => ({ e2e, page } = test) });

const MANAGER = "gerente@loja.test";
const CHECKED_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "best-practice"];
// Failures of these weights break the pages for someone; lighter ones are reported but pass,
// except the structure rules below, which the pages keep.
const FAILING_IMPACTS = new Set(["critical", "serious"]);
const KEPT_RULES = new Set(["heading-order", "empty-table-header", "definition-list", "dlitem"]);
// A page still loading after this long is a fault of its own, not something to wait out.
const SETTLE_LIMIT_MS = 15_000;

interface Finding {
  rule: string;
  impact: string;
  help: string;
  targets: string[];
}

// Waits until the page has its heading, nothing says it is loading, and its queued work ran.
async function settle(): Promise<void> {
  await waitForPageIdle(page);
  await page.locator("h1").first().waitFor({ timeout: SETTLE_LIMIT_MS });
  await page.waitForFunction(() => !/Carregando/.test(document.body.innerText), undefined, { timeout: SETTLE_LIMIT_MS });
  await waitForPageIdle(page);
}

// Runs the checker over the whole document, or over the dialog when one is open.
async function check(where: string, scope = "body"): Promise<{ failing: string[]; notes: string[] }> {
  const injected = await page.evaluate(() => "axe" in window);
  if (!injected) await page.addScriptTag({ content: axe.source });
  const findings = await page.evaluate(
    async ({ scope, tags }) => {
      const checker = (window as unknown as { axe: typeof import("axe-core") }).axe;
      const result = await checker.run(document.querySelector(scope)!, { runOnly: { type: "tag", values: tags }, resultTypes: ["violations"] });
      return result.violations.map((violation) => ({
        rule: violation.id,
        impact: violation.impact ?? "minor",
        help: violation.help,
        targets: violation.nodes.slice(0, 3).map((node) => node.target.join(" ")),
      }));
    },
    { scope, tags: CHECKED_TAGS },
  );
  const describe = (finding: Finding) => `${where}: ${finding.rule} (${finding.impact}) ${finding.help} — ${finding.targets.join(", ")}`;
  const failing = findings.filter((finding) => FAILING_IMPACTS.has(finding.impact) || KEPT_RULES.has(finding.rule));
  return { failing: failing.map(describe), notes: findings.filter((finding) => !failing.includes(finding)).map(describe) };
}

const mainMenu = () => page.getByRole("navigation", { name: FRAME_TEXTS.mainMenu });

// The sidebar's links with every group opened, in order, as they are written.
async function sidebarLinks(): Promise<string[]> {
  const closed = mainMenu().locator("button[aria-expanded='false']");
  for (let count = await closed.count(); count > 0; count -= 1) await closed.first().click();
  const hrefs = await mainMenu().locator("a[href]").evaluateAll((links) => links.map((link) => link.getAttribute("href")!));
  return [...new Set(hrefs)];
}

// Follows a sidebar link as a user would: the page changes inside the running application.
async function follow(href: string): Promise<void> {
  await mainMenu().locator(`a[href="${href}"]`).click();
  await page.waitForURL((url) => url.pathname.replace(/\/$/, "") === href.replace(/\/$/, ""));
  await settle();
}

const cart = () => page.getByRole("complementary", { name: POS_TEXTS.cart });

async function openCounterWithAProduct(): Promise<void> {
  await page.goto("/pos/");
  await page.getByRole("region", { name: POS_TEXTS.bestSellers }).getByRole("button").first().click();
  await cart().getByRole("button", { name: POS_TEXTS.checkout }).waitFor();
}

// The page as it opened, then each further tab of its tab row, one at a time; yields where it is.
async function* eachTab(href: string): AsyncGenerator<string> {
  yield href;
  const tabs = page.locator("main [role='tablist']").first().getByRole("tab", { selected: false });
  const names = await tabs.allTextContents();
  for (const name of names) {
    await page.locator("main [role='tablist']").first().getByRole("tab", { name, exact: true }).click();
    await settle();
    yield `${href} (${name})`;
  }
}

async function signInAsManager(): Promise<void> {
  await signIn(page, MANAGER);
  await page.waitForURL("**/dashboard/");
}

function report(failing: string[], notes: string[]): void {
  if (notes.length > 0) console.log("accessibility notes (not failing):\n  " + notes.join("\n  "));
  assert.deepEqual(failing, []);
}

describe("accessibility", () => {
  it("every page of the manager's sidebar, and a customer's page, passes the checker", async () => {
    await signInAsManager();
    const links = await sidebarLinks();
    assert.ok(links.length >= 20, `the sidebar lists the back office (${links.join(" ")})`);
    const failing: string[] = [];
    const notes: string[] = [];
    const views: string[] = [];
    for (const href of links) {
      await follow(href);
      for await (const where of eachTab(href)) {
        views.push(where);
        const found = await check(where);
        failing.push(...found.failing);
        notes.push(...found.notes);
      }
    }
    await follow(links.find((href) => href.startsWith("/customers"))!);
    await page.locator("main a[href*='/customers/view']").first().click();
    await page.waitForURL("**/customers/view**");
    await settle();
    const customer = await check("/customers/view");
    console.log(`checked ${views.length + 1} views: ${views.join(", ")}, /customers/view`);
    report([...failing, ...customer.failing], [...notes, ...customer.notes]);
  });

  it("the counter's payment dialog, offering the NFC-e, passes the checker", async () => {
    e2e.stub.state.stores[0]!.company!.certificateStatus = "valid";
    await signInAsManager();
    await openCounterWithAProduct();
    await cart().getByRole("button", { name: POS_TEXTS.checkout }).click();
    const dialog = page.getByRole("dialog", { name: /^Pagamento · / });
    await dialog.waitFor();
    await dialog.getByRole("checkbox", { name: PAYMENT_TEXTS.emitNfce }).waitFor();
    await waitForPageIdle(page);
    const found = await check("/pos payment dialog", "[role='dialog']");
    report(found.failing, found.notes);
  });

  // Both dialogs start in a field of their own, which the dialog once took for what opened it.
  for (const [opener, title, field] of [
    [POS_TEXTS.identifyCustomer, POS_TEXTS.customerTitle, POS_TEXTS.customerSearchPlaceholder],
    [POS_TEXTS.addDiscount, DISCOUNT_TEXTS.title, DISCOUNT_TEXTS.discount],
  ] as const) {
    it(`the counter's "${title}" starts in its field and gives the focus back to "${opener}"`, async () => {
      await signInAsManager();
      await openCounterWithAProduct();
      const button = cart().getByRole("button", { name: opener, exact: true });
      await button.click();
      const dialog = page.getByRole("dialog", { name: title });
      await dialog.waitFor();
      await page.waitForFunction((name) => document.activeElement?.getAttribute("aria-label") === name || document.activeElement?.getAttribute("placeholder") === name, field);
      await page.keyboard.press("Escape");
      // The focus goes back as the dialog goes away, in the same commit.
      await dialog.waitFor({ state: "detached" });
      assert.equal(await button.evaluate((element) => element === document.activeElement), true);
    });
  }

  it("on the counter the first Tab offers the skip link, which takes the keyboard past the menu to the page", async () => {
    await signInAsManager();
    await page.goto("/pos/");
    await cart().waitFor();
    await waitForPageIdle(page);
    await page.keyboard.press("Tab");
    const skip = page.getByRole("link", { name: FRAME_TEXTS.skipToContent });
    assert.equal(await skip.evaluate((element) => element === document.activeElement), true);
    await page.keyboard.press("Enter");
    assert.equal(await page.evaluate(() => document.activeElement?.tagName), "MAIN");
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement?.closest("main") !== null), true);
    assert.equal(new URL(page.url()).hash, "");
  });
});
