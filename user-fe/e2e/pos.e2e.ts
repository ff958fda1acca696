// The counter's main road in Chromium against the stand-in: a cashier opens the register, sells
// by scanner and by search, picks a serialized unit, identifies the customer, gives a discount
// within the limit, splits the payment with change, records the sale and prints the receipt
// through the print dialog; a closed register and a lost answer are handled on the way.

import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import type { BrowserContext, Page } from "playwright-core";
import { CASH_TEXTS } from "../features/cash-register/texts";
import { COMPLETE_TEXTS, DISCOUNT_TEXTS, PAYMENT_TEXTS, POS_TEXTS, SALE_FLOW_TEXTS } from "../features/pos/texts";
import { formatCurrency } from "../shared/format";
import { saleShortId } from "../shared/sales";
import { signIn, useE2eSuite, waitUntil, type E2e } from "./harness";

let e2e: E2e;
let context: BrowserContext;
let page: Page;

// Refused requests (the 422 of a closed register, the dropped answer) are reported by the browser
// itself as console errors; they are expected here.
const EXPECTED_NETWORK_NOISE = [/Failed to load resource/, /net::ERR_/];

useE2eSuite({ noise: EXPECTED_NETWORK_NOISE, use: (test) => ({ e2e, context, page } = test) });

// Runs after the stand-in's reset: a register that must be open, a discount limit for the cashier
// and a serialized phone with two units.
beforeEach(async () => {
  const store = e2e.stub.state.stores[0]!;
  store.requireOpenCashRegister = true;
  e2e.stub.state.users.find((user) => user.email === "caixa@loja.test")!.maxDiscountPercent = 10;
  const state = e2e.stub.state;
  state.products.push({ ...state.products[0]!, id: "prod-phone", name: "Celular Modelo X", sku: "CEL-X", barcode: "7890000000017", trackingType: "serialized", price: 50, stock: 2 });
  for (const serial of ["SN-001", "SN-002"]) {
    state.catalogue.items.push({
      id: "unit-" + serial,
      storeId: "store-1",
      productId: "prod-phone",
      status: "available",
      cost: null,
      createdAt: "2026-01-01T00:00:00.000Z",
      attributeValues: [{ attributeId: "attr-3", value: serial }],
    });
  }
  // The print dialog cannot be driven headless: count its openings and end each job at once.
  await context.addInitScript(() => {
    const counted = window as unknown as { printed: number };
    counted.printed = 0;
    window.print = () => {
      counted.printed += 1;
      setTimeout(() => window.dispatchEvent(new Event("afterprint")), 50);
    };
  });
});

async function signInAsCashier(): Promise<void> {
  await signIn(page, "caixa@loja.test");
  await page.goto("/pos/");
}

const searchBox = () => page.getByRole("textbox", { name: /Bipe o código|Digite o nome/ });
const cart = () => page.getByRole("complementary", { name: POS_TEXTS.cart });

async function openRegister(): Promise<void> {
  const dialog = page.getByRole("dialog", { name: CASH_TEXTS.openTitle });
  await dialog.getByText(CASH_TEXTS.forcedReason).waitFor();
  await dialog.getByLabel(CASH_TEXTS.openingChange).fill("100");
  await dialog.getByRole("button", { name: CASH_TEXTS.open, exact: true }).click();
  await page.getByText("Caixa 1 aberto.").first().waitFor();
}

async function scan(code: string, expected: string): Promise<void> {
  await searchBox().fill(code);
  await searchBox().press("Enter");
  await page.getByText(expected).waitFor();
}

async function addCoffeeAndPay(): Promise<void> {
  await page.getByRole("region", { name: POS_TEXTS.bestSellers }).getByRole("button", { name: /Café Torrado/ }).click();
  await cart().getByRole("button", { name: POS_TEXTS.checkout }).click();
}

// The sale was sent twice and the server saw one idempotency key.
function assertTwoPostsUnderOneKey(): void {
  const posts = e2e.stub.control.requests().filter((request) => request.method === "POST" && request.path === "/sales");
  assert.equal(posts.length, 2);
  assert.equal(posts[0]!.headers["idempotency-key"], posts[1]!.headers["idempotency-key"]);
}

describe("the counter", () => {
  it("sells the main road and starts a new sale", async () => {
    await signInAsCashier();
    await openRegister();

    await page.getByLabel(POS_TEXTS.scannerLabel).first().click();
    await scan("7891000100103", "Café Torrado 500 g adicionado.");
    await scan("7891000300305", "Pilha Alcalina AA (par) adicionado.");
    await page.getByLabel(POS_TEXTS.scannerLabel).first().click();
    await searchBox().fill("açúcar");
    // The heading changes at the first key; the list only once the search has answered.
    await page.waitForFunction((label) => document.querySelectorAll(`section[aria-label="${label}"] button`).length === 1, POS_TEXTS.searchResults);
    await searchBox().press("Enter");
    await cart().getByText("Açúcar Cristal 1 kg").waitFor();

    await searchBox().fill("celular");
    await page.getByRole("region", { name: POS_TEXTS.searchResults }).getByRole("button", { name: /Celular Modelo X/ }).click();
    const picker = page.getByRole("dialog", { name: POS_TEXTS.unitPickerTitle("Celular Modelo X") });
    await picker.getByRole("button", { name: "Número de série: SN-002" }).click();
    await cart().getByText(POS_TEXTS.unitSelected).waitFor();

    await cart().getByRole("button", { name: POS_TEXTS.identifyCustomer }).click();
    const customers = page.getByRole("dialog", { name: POS_TEXTS.customerTitle });
    await customers.getByLabel(POS_TEXTS.customerSearchPlaceholder).fill("joão");
    await customers.getByRole("button", { name: /João da Silva/ }).click();
    await cart().getByText("João da Silva").waitFor();

    // 18,90 + 12,00 + 5,49 + 50,00 = 86,39; 5 % of it rounds to 4,32, within the 10 % of Carla Dias.
    await cart().getByRole("button", { name: POS_TEXTS.addDiscount }).click();
    const discount = page.getByRole("dialog", { name: DISCOUNT_TEXTS.title });
    await discount.getByLabel(DISCOUNT_TEXTS.discount).fill("5");
    await discount.getByText(DISCOUNT_TEXTS.withinLimit("Carla Dias", "10")).waitFor();
    await discount.getByRole("button", { name: DISCOUNT_TEXTS.apply }).click();
    await cart().getByText("−R$ 4,32".replace(" ", "\u00a0")).waitFor();

    await cart().getByRole("button", { name: POS_TEXTS.checkout }).click();
    const payment = page.getByRole("dialog", { name: /Pagamento/ });
    await payment.getByRole("tab", { name: /Múltiplos/ }).click();
    await payment.getByLabel(PAYMENT_TEXTS.splitMethod).selectOption("pix");
    await payment.getByLabel(PAYMENT_TEXTS.splitAmount).fill("50");
    await payment.getByRole("button", { name: PAYMENT_TEXTS.add, exact: true }).click();
    await payment.getByLabel(PAYMENT_TEXTS.splitMethod).selectOption("dinheiro");
    await payment.getByLabel(PAYMENT_TEXTS.splitAmount).fill("40");
    await payment.getByRole("button", { name: PAYMENT_TEXTS.add, exact: true }).click();
    await payment.getByText("R$ 7,93".replace(" ", "\u00a0")).waitFor();
    await payment.getByRole("button", { name: PAYMENT_TEXTS.confirm }).click();

    const done = page.getByRole("region", { name: COMPLETE_TEXTS.done });
    await done.waitFor();
    const recorded = e2e.stub.state.sales.at(-1)!;
    assert.equal(recorded.total, 82.07);
    assert.equal(recorded.discount, 4.32);
    assert.equal(recorded.items.find((item) => item.productId === "prod-phone")?.itemId, "unit-SN-002");
    assert.equal(recorded.customerId, "cust-1");
    assert.deepEqual(recorded.payments, [
      { method: "pix", amount: 50 },
      { method: "dinheiro", amount: 40 },
    ]);
    assert.equal(recorded.cashRegisterSessionId, e2e.stub.state.cashSessions[0]!.id);

    await done.getByRole("button", { name: COMPLETE_TEXTS.printReceipt }).click();
    await page.waitForFunction(() => (window as unknown as { printed: number }).printed === 1);
    await done.getByRole("button", { name: COMPLETE_TEXTS.newSale }).click();
    await cart().getByText(POS_TEXTS.emptyCart).waitFor();
    await page.reload();
    await cart().getByText(POS_TEXTS.emptyCart).waitFor();
    assert.equal(await page.getByText(POS_TEXTS.recoveredPrefix).count(), 0);
  });

  it("a sale refused because the register closed opens the register dialog again", async () => {
    await signInAsCashier();
    const before = e2e.stub.state.sales.length;
    await page.getByRole("dialog", { name: CASH_TEXTS.openTitle }).getByRole("button", { name: CASH_TEXTS.cancel }).click();
    await addCoffeeAndPay();
    await page.getByRole("dialog", { name: /Pagamento/ }).getByRole("button", { name: PAYMENT_TEXTS.confirm }).click();
    await page.getByRole("alertdialog", { name: SALE_FLOW_TEXTS.failedTitle }).waitFor();
    await page.getByRole("dialog", { name: CASH_TEXTS.openTitle }).getByText(CASH_TEXTS.forcedReason).waitFor();
    assert.equal(e2e.stub.state.sales.length, before);
  });

  it("an answer lost on the way records the sale once when tried again", async () => {
    await signInAsCashier();
    await openRegister();
    let dropped = false;
    await page.route(/\/api\/v1\/sales\?/, async (route) => {
      if (dropped || route.request().method() !== "POST") return route.continue();
      dropped = true;
      await route.fetch();
      await route.abort("failed");
    });
    const before = e2e.stub.state.sales.length;
    await addCoffeeAndPay();
    await page.getByRole("dialog", { name: /Pagamento/ }).getByRole("button", { name: PAYMENT_TEXTS.confirm }).click();
    const failure = page.getByRole("alertdialog", { name: SALE_FLOW_TEXTS.failedTitle });
    await failure.getByText(SALE_FLOW_TEXTS.maybeRecordedHint).waitFor();
    await failure.getByRole("button", { name: SALE_FLOW_TEXTS.retry }).click();
    await page.getByRole("dialog", { name: /Pagamento/ }).getByRole("button", { name: PAYMENT_TEXTS.confirm }).click();
    await page.getByRole("region", { name: COMPLETE_TEXTS.done }).waitFor();
    assert.equal(e2e.stub.state.sales.length, before + 1);
    assertTwoPostsUnderOneKey();
  });

  // The server records the first try; its answer never reaches the page. Later tries go through.
  async function loseTheFirstAnswer(): Promise<void> {
    let held = false;
    await page.route(/\/api\/v1\/sales\?/, async (route) => {
      if (held || route.request().method() !== "POST") return route.continue();
      held = true;
      await route.fetch();
    });
  }

  const salePosts = () => e2e.stub.control.requests().filter((request) => request.method === "POST" && request.path === "/sales");
  const coffeeStock = () => e2e.stub.state.products.find((product) => product.id === "prod-1")!.stock;

  it("a reload after the server recorded the sale but before its answer came tells the sale with its receipt, and rings nothing again", async () => {
    await signInAsCashier();
    await openRegister();
    const before = e2e.stub.state.sales.length;
    await loseTheFirstAnswer();
    await addCoffeeAndPay();
    await page.getByRole("dialog", { name: /Pagamento/ }).getByRole("button", { name: PAYMENT_TEXTS.confirm }).click();
    await waitUntil("the server to record the first try", () => e2e.stub.state.sales.length > before);
    const recorded = e2e.stub.state.sales.at(-1)!;

    // The cashier leaves while the sale is being recorded (the page warns; leaving is confirmed).
    page.once("dialog", (dialog) => void dialog.accept());
    await page.reload();
    const told = POS_TEXTS.recordedSaleTold(saleShortId(recorded.id), formatCurrency(recorded.total));
    await page.getByText(told).waitFor();
    assert.equal(await page.getByRole("button", { name: POS_TEXTS.recover }).count(), 0);
    await page.getByRole("button", { name: POS_TEXTS.seeReceipt }).click();
    const done = page.getByRole("region", { name: COMPLETE_TEXTS.done });
    await done.waitFor();
    await done.getByRole("button", { name: COMPLETE_TEXTS.newSale }).click();
    await cart().getByText(POS_TEXTS.emptyCart).waitFor();
    await page.reload();
    await cart().getByText(POS_TEXTS.emptyCart).waitFor();
    assert.equal(await page.getByText(told).count(), 0, "told once it was seen");
    assert.equal(e2e.stub.state.sales.length, before + 1);
    assert.equal(salePosts().length, 1);
  });

  it("a recovered cart the server cannot vouch for is held as it was: an added item is refused with its reason, and confirmed it is the first sale, stock moved once", async () => {
    await signInAsCashier();
    await openRegister();
    const before = e2e.stub.state.sales.length;
    const stockBefore = coffeeStock();
    await loseTheFirstAnswer();
    // After the reload the server cannot say what the key holds.
    await page.route(/\/api\/v1\/sales\/by-key\//, (route) => route.abort("failed"));
    const tiles = page.getByRole("region", { name: POS_TEXTS.bestSellers });
    await tiles.getByRole("button", { name: /Café Torrado/ }).click();
    await tiles.getByRole("button", { name: /Café Torrado/ }).click();
    await cart().getByRole("button", { name: POS_TEXTS.checkout }).click();
    await page.getByRole("dialog", { name: /Pagamento/ }).getByRole("button", { name: PAYMENT_TEXTS.confirm }).click();
    await waitUntil("the server to record the first try", () => e2e.stub.state.sales.length > before);

    page.once("dialog", (dialog) => void dialog.accept());
    await page.reload();
    await page.getByText(POS_TEXTS.recoveredMaybeRecorded).waitFor();
    await page.getByRole("button", { name: POS_TEXTS.recover }).click();
    await page.getByText(POS_TEXTS.heldAsRecorded).waitFor();
    await tiles.getByRole("button", { name: /Pilha Alcalina/ }).click();
    assert.equal(await cart().getByText(/Pilha Alcalina/).count(), 0);
    await cart().getByRole("button", { name: POS_TEXTS.checkout }).click();
    await page.getByRole("dialog", { name: /Pagamento/ }).getByRole("button", { name: PAYMENT_TEXTS.confirm }).click();
    await page.getByRole("region", { name: COMPLETE_TEXTS.done }).waitFor();
    assert.equal(e2e.stub.state.sales.length, before + 1);
    assert.equal(e2e.stub.state.sales.at(-1)!.total, 37.8);
    assert.equal(coffeeStock(), stockBefore - 2);
    assertTwoPostsUnderOneKey();
  });
});

describe("the counter's dialogs in a 1366×768 window", () => {
  it("with twenty lines in the cart the total, the pay button and the search box stay in view without scrolling the page", async () => {
    const state = e2e.stub.state;
    for (let index = 1; index <= 20; index += 1) {
      const number = String(index).padStart(2, "0");
      state.products.push({ ...state.products[0]!, id: `prod-lote-${number}`, name: `Parafuso lote ${number}`, sku: `PAR-${number}`, barcode: `78900000100${number}`, trackingType: "none", stock: 100 });
    }
    await page.setViewportSize({ width: 1366, height: 768 });
    await signInAsCashier();
    await openRegister();
    await searchBox().fill("Parafuso lote");
    const results = page.getByRole("region", { name: POS_TEXTS.searchResults });
    for (let index = 1; index <= 20; index += 1) {
      await results.getByRole("button", { name: new RegExp(`Parafuso lote ${String(index).padStart(2, "0")}`) }).click();
    }
    await cart().getByText("Parafuso lote 20").waitFor();
    const inView = async (name: string, locate: () => ReturnType<Page["locator"]>) => {
      const element = locate();
      const box = await element.boundingBox();
      assert.ok(box, `${name} is laid out`);
      assert.ok(box.y >= 0 && box.y + box.height <= 768, `${name} lies within the window (top ${box.y}, bottom ${box.y + box.height})`);
      const onTop = await element.evaluate((node) => {
        const { x, y, width, height } = node.getBoundingClientRect();
        const hit = document.elementFromPoint(x + width / 2, y + height / 2);
        return hit !== null && node.contains(hit);
      });
      assert.ok(onTop, `nothing covers ${name}`);
    };
    await inView("the pay button", () => cart().getByRole("button", { name: POS_TEXTS.checkout }));
    await inView("the total", () => cart().getByText(POS_TEXTS.total, { exact: true }));
    // The tiles scroll under the search box, which stays where the scanner's next code goes.
    await inView("the search box", () => searchBox());
    const scrolled = await page.evaluate(() => [document.scrollingElement?.scrollTop ?? 0, document.querySelector("main")?.scrollTop ?? 0]);
    assert.deepEqual(scrolled, [0, 0], "the page was not scrolled to reach them");
  });


  it("the close-register dialog shows its confirm button without scrolling the page", async () => {
    await page.setViewportSize({ width: 1366, height: 768 });
    await signInAsCashier();
    await openRegister();
    await page.getByRole("button", { name: CASH_TEXTS.closeButton }).first().click();
    const dialog = page.getByRole("dialog", { name: CASH_TEXTS.closeName });
    const confirm = dialog.getByRole("button", { name: CASH_TEXTS.confirmClose });
    await confirm.waitFor();
    const box = await confirm.boundingBox();
    assert.ok(box, "the button is laid out");
    assert.ok(box.y >= 0 && box.y + box.height <= 768, `the button lies within the window (top ${box.y}, bottom ${box.y + box.height})`);
    const onTop = await confirm.evaluate((button) => {
      const { x, y, width, height } = button.getBoundingClientRect();
      const hit = document.elementFromPoint(x + width / 2, y + height / 2);
      return hit !== null && button.contains(hit);
    });
    assert.ok(onTop, "nothing covers the button");
  });
});
