// Every back-office page in the real shell, signed in as the manager: each route of the sidebar and
// each detail page with a seeded record, and then the flows that broke on this engine driven to
// their end (the finance started, a receipt and a payment settled, the dashboard and the reports
// loaded, a product and the printer saved, a refused NFC-e series kept from the save). A page fails the walk on an error screen, an uncaught
// error, a request the stand-in refused, an error alert, or a date shown month first.
// Runs under run-with-keyring and LC_ALL=C (see tests/e2e/CMakeLists.txt), with the stand-in
// back-end in this process on the port the export was built for.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { startStub } from "../../../backend-stub/src/index.ts";
import { shopToday } from "../../../backend-stub/src/shop-day.ts";
import financeTexts from "../../../user-fe/features/finance/texts.ts";
import settlementTexts from "../../../user-fe/features/finance/settlement/texts.ts";
import { scaled } from "../lib/limits.mjs";
import { pageDriver } from "../lib/page.mjs";
import { makeHome, startShell } from "../lib/shell.mjs";
import { waitUntil } from "../lib/wait.mjs";

const { NOT_STARTED_TEXTS, SETUP_TEXTS } = financeTexts;
const { SETTLE_TEXTS } = settlementTexts;
const MANAGER = "gerente@loja.test";
const STORE = "store-1";

let stub;
let shell;
let page;
const home = makeHome();

before(async () => {
  stub = await startStub({ port: 3086 });
  shell = await startShell(home);
  page = pageDriver(shell.session);
  await shell.session.request("POST", "/url", { url: "balcora://app/login/" });
  await page.signIn(MANAGER);
  await shell.session.waitFor(`return !location.pathname.startsWith("/login")`, { timeoutMs: 60000 });
});

after(async () => {
  await shell?.stop();
  await stub?.close();
  home.remove();
});

// What the page shows that it should not: an error screen, an uncaught error seen since the page
// was opened, an error alert, a date written month first (a day above 12 in the second place),
// and date fields laid out for a language that puts the month first.
const PAGE_FAULTS = `
  const faults = [];
  const body = document.body?.innerText ?? "";
  for (const screen of ["Esta tela não pôde ser carregada", "Application error"]) if (body.includes(screen)) faults.push("error screen: " + screen);
  for (const error of window.__walkErrors ?? []) faults.push("uncaught: " + error);
  for (const alert of document.querySelectorAll('[role="alert"]')) {
    const text = alert.textContent.trim();
    if (text !== "" && alert.getClientRects().length > 0) faults.push("alert: " + text);
  }
  const shown = [body, ...[...document.querySelectorAll("input:not([type=date])")].map((input) => input.value)].join("\\n");
  const monthFirst = shown.match(/\\b(0?[1-9]|1[0-2])\\/(1[3-9]|2\\d|3[01])\\/\\d{4}\\b/g);
  if (monthFirst) faults.push("a date shown month first: " + monthFirst.join(", "));
  if (document.querySelector('input[type="date"], input[type="month"], input[type="datetime-local"]')) {
    let order = null;
    try {
      order = new Intl.DateTimeFormat(navigator.language, { dateStyle: "short" }).formatToParts(new Date(2026, 11, 17)).map((part) => part.type);
    } catch {
      faults.push("date fields in a language no calendar knows: " + navigator.language);
    }
    if (order && order.indexOf("month") < order.indexOf("day")) faults.push("date fields in " + navigator.language + ", month before day");
  }
  return faults;`;

const WATCH_ERRORS = `
  if (!window.__walkErrors) {
    window.__walkErrors = [];
    window.addEventListener("error", (event) => window.__walkErrors.push(String(event.message)));
    window.addEventListener("unhandledrejection", (event) => window.__walkErrors.push(String(event.reason?.message ?? event.reason)));
  }
  return true;`;

const PAGE_BUSY = `
  return document.readyState !== "complete" || !document.querySelector("main") ||
    [...document.querySelectorAll('[role="status"]')].some((status) => /Carregando/.test(status.textContent));`;

// A request still unanswered: one left behind by a page the walk has moved on from counts for a while only.
const unanswered = () => stub.control.requests().filter((request) => request.status === null && Date.now() - request.at < 10000).length;

// Settled: the page shows no loading placeholder and the stand-in owes no answer, twice in a row
// with no request in between.
async function settle() {
  let calm = 0;
  let seen = -1;
  await waitUntil(
    "the page to settle: no loading placeholder and no answer owed, twice in a row with no request in between",
    async () => {
      const count = stub.control.requests().length;
      const quiet = unanswered() === 0 && !(await shell.session.execute(PAGE_BUSY));
      calm = quiet && count === seen ? calm + 1 : 0;
      seen = count;
      return calm >= 2;
    },
    {
      timeoutMs: 45000,
      intervalMs: 250,
      seen: async () => ({ page: await shell.session.execute("return location.href"), unanswered: unanswered(), busy: await shell.session.execute(PAGE_BUSY) }),
    },
  );
}

// Refused requests since `from` (an index of the stand-in's log), those the case expects left out.
function refusedSince(from, expected = []) {
  return stub.control
    .requests()
    .slice(from)
    .filter((request) => request.status !== null && request.status >= 400)
    .map((request) => `${request.method} ${request.path} ${request.status}`)
    .filter((line) => !expected.some((pattern) => pattern.test(line)));
}

async function faultsOf(from, expected) {
  return [...(await shell.session.execute(PAGE_FAULTS)), ...refusedSince(from, expected).map((line) => "refused: " + line)];
}

async function open(path) {
  const from = stub.control.requests().length;
  await shell.session.request("POST", "/url", { url: `balcora://app${path}` });
  await shell.session.waitFor(`return location.pathname !== "/login/" && document.readyState === "complete"`);
  await shell.session.execute(WATCH_ERRORS);
  await settle();
  return from;
}

async function visit(path, expected) {
  const from = await open(path);
  return { path, faults: await faultsOf(from, expected) };
}

const clean = (visits) => visits.filter((visit) => visit.faults.length > 0);

async function sidebarRoutes() {
  await open("/dashboard/");
  // Every group of the menu opened, so each of its links is there to read.
  let closed = [];
  await waitUntil(
    "every group of the menu open",
    async () => {
      closed = await shell.session.execute(
        `const groups = [...document.querySelectorAll('nav button[aria-expanded="false"]')];
         groups[0]?.click();
         return groups.map((group) => group.textContent.trim());`,
      );
      return closed.length === 0;
    },
    { seen: () => closed },
  );
  const hrefs = await shell.session.execute(`return [...document.querySelectorAll("nav a[href]")].map((link) => link.getAttribute("href"));`);
  return [...new Set(hrefs.filter((href) => href.startsWith("/")))];
}

async function staff(method, path, body) {
  const session = await stub.control.signIn(MANAGER);
  const url = `${stub.url}${path}${path.includes("?") ? "&" : "?"}storeId=${STORE}`;
  const response = await fetch(url, {
    method,
    headers: { Authorization: `Bearer ${session.token}`, "Content-Type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(scaled(15000)),
  });
  const text = await response.text();
  assert.ok(response.ok, `${method} ${path}: ${response.status} ${text}`);
  return JSON.parse(text);
}

test("before the finance is started, its pages point to its first step and refuse nothing", async () => {
  for (const path of ["/financeiro/contas/", "/financeiro/recorrentes/", "/financeiro/fechamento/", "/financeiro/dre/"]) {
    const from = await open(path);
    await page.find("h1", NOT_STARTED_TEXTS.title);
    assert.deepEqual(await faultsOf(from), [], path);
  }
  await page.click("a", NOT_STARTED_TEXTS.start);
  await page.type(`main input[placeholder="0,00"]`, "1000");
  // "Começar", or "Começar do zero" when the set-up found sales of the last months to bring.
  await shell.session.waitFor(
    `const button = [...document.querySelectorAll("main button")].find((candidate) => [${JSON.stringify(SETUP_TEXTS.start)}, ${JSON.stringify(SETUP_TEXTS.fromZero)}].includes(candidate.textContent.trim()) && !candidate.disabled);
     if (!button) return false;
     button.setAttribute("data-walk-start", "yes");
     return true;`,
  );
  await page.click('button[data-walk-start="yes"]');
  await page.find("[aria-label^='Saldo de hoje: ']");
});

test("every route of the sidebar opens clean", async () => {
  const routes = await sidebarRoutes();
  assert.ok(routes.length >= 20, `the sidebar lists ${routes.length} routes: ${routes.join(" ")}`);
  const visits = [];
  for (const path of routes) visits.push(await visit(path));
  assert.deepEqual(clean(visits), []);
});

test("every detail page opens clean on a seeded record", async () => {
  const quote = await staff("POST", "/quotes", {
    items: [{ productId: "prod-1", description: "Café Torrado 500 g", quantity: 2, unitPrice: 18.9, kind: "part" }],
    customerId: "cust-1",
    assetId: null,
    discount: 0,
    sellerUserId: null,
    validUntil: "2099-12-31",
    deliveryTime: "",
    paymentTerms: "",
    notes: "",
    extraFields: [],
  });
  const customer = stub.state.customers.find((candidate) => candidate.storeId === STORE);
  const product = stub.state.products.find((candidate) => candidate.storeId === STORE && candidate.type === "product");
  const sale = stub.state.sales.find((candidate) => candidate.storeId === STORE);
  const order = stub.state.serviceOrders.find((candidate) => candidate.storeId === STORE);
  const pages = [
    `/customers/view/?id=${customer.id}`,
    `/customers/view/?id=${customer.id}&edit=1`,
    `/products/view/?id=${product.id}`,
    // A sale without service lines: the NFS-e preview is refused, and the page shows no NFS-e block.
    [`/reports/sales/view/?id=${sale.id}`, [/^GET \/sales\/[^/]+\/nfse\/preview 422$/]],
    `/service-orders/view/?id=${order.id}`,
    `/quotes/view/?id=${quote.id}`,
    `/quotes/edit/?id=${quote.id}`,
    "/customers/new/",
    "/products/new/",
    "/quotes/new/",
    "/inventory/new-manual/",
    "/inventory/purchases/new/",
    "/reports/estoque/",
    "/reports/margem/",
    "/reports/comissoes/",
  ];
  const visits = [];
  for (const entry of pages) visits.push(await (Array.isArray(entry) ? visit(...entry) : visit(entry)));
  assert.deepEqual(clean(visits), []);
});

// A title of one instalment due today, added to the stand-in for the settlement.
function dueToday(id, direction, description) {
  stub.state.finance.titles.push({
    id, storeId: STORE, customerId: null, description, direction, categoryId: direction === "receivable" ? "cat-in-services" : "cat-out-energy",
    date: shopToday(), partyType: "none", supplierId: null, documentType: null, monthlyInterestPercent: null, latePenaltyPercent: null,
    installments: [{ id: `${id}-1`, number: 1, dueDate: shopToday(), amountCents: 12345, status: "aberta", paidCents: 0, expectedMethod: null, cancelReason: null }],
  });
}

test("a receipt and a payment are settled from the accounts page, each dated today", async () => {
  dueToday("walk-in", "receivable", "Conserto do walk");
  dueToday("walk-out", "payable", "Energia do walk");
  for (const [description, direction] of [["Conserto do walk", "receivable"], ["Energia do walk", "payable"]]) {
    const from = await open("/financeiro/contas/");
    const action = direction === "receivable" ? "Registrar recebimento" : "Registrar pagamento";
    // The row's own button: every open row has one with the same words.
    await shell.session.waitFor(
      `const row = [...document.querySelectorAll("tbody tr")].find((candidate) => candidate.textContent.includes(${JSON.stringify(description)}));
       const button = row && [...row.querySelectorAll("button")].find((candidate) => candidate.textContent.trim() === ${JSON.stringify(action)});
       if (!button) return false;
       button.setAttribute("data-walk-settle", ${JSON.stringify(direction)});
       return true;`,
    );
    await page.click(`button[data-walk-settle="${direction}"]`);
    const dialog = '[role="dialog"]';
    await page.find(`${dialog} h2`, SETTLE_TEXTS.title(direction));
    const date = await shell.session.execute(`return document.querySelector('${dialog} input[type="date"]')?.value ?? null`);
    assert.equal(date, shopToday(), `"${SETTLE_TEXTS.dateLabel(direction)}" starts at today`);
    await page.click(`${dialog} button`, "Caixa da loja", { exact: true });
    await page.click(`${dialog} button`, SETTLE_TEXTS.confirm, { exact: true });
    await page.find('[role="status"] *', SETTLE_TEXTS.settled(direction));
    await settle();
    assert.deepEqual(await faultsOf(from), [], description);
    const title = stub.state.finance.titles.find((candidate) => candidate.description === description);
    assert.equal(title.installments[0].paidCents, 12345, `${description} is paid in full`);
  }
});

test("the dashboard opens clean after the settlements", async () => {
  const { faults } = await visit("/dashboard/");
  assert.deepEqual(faults, []);
});

test("a product saved on its page says so", async () => {
  const product = stub.state.products.find((candidate) => candidate.storeId === STORE && candidate.type === "product");
  const from = await open(`/products/view/?id=${product.id}`);
  await page.click("button", "Salvar alterações", { exact: true });
  await page.find('[role="status"] *', "Produto salvo com sucesso.");
  assert.deepEqual(await faultsOf(from), []);
});

test("a change of this computer's printer setting is saved and says so", async () => {
  const from = await open("/settings/");
  await page.find("#printer-codepage");
  await page.choose("#printer-codepage", "cp860");
  await page.find('[role="status"] *', "Configuração salva.");
  assert.deepEqual(await faultsOf(from), []);
});

// The company form's NFC-e series: a series the form refuses is said under the field, stays as
// typed, and the save sends nothing. A browser number input here once took "1.000" for series 1.
const SERIES = "#field-nfceSeries";
const companyWrites = (from) =>
  stub.control
    .requests()
    .slice(from)
    .filter((request) => request.method !== "GET" && request.path.includes("/settings/company"))
    .map((request) => `${request.method} ${request.path}`);

// What the field holds and the refusal shown under it (the text its aria-describedby points at).
const SERIES_STATE = `
  const input = document.querySelector(${JSON.stringify(SERIES)});
  const described = input && document.getElementById(input.getAttribute("aria-describedby") ?? "");
  return input && { value: input.value, refusal: described?.textContent.trim() ?? null };`;

test("a refused NFC-e series is said under the field and nothing is sent", async () => {
  const opened = await open("/settings/");
  await page.find(SERIES);
  for (const [typed, refusal] of [
    ["-1", "Mínimo 1"],
    ["1e3", "Série inteira"],
    ["1.000", "Máximo 999"],
  ]) {
    const from = stub.control.requests().length;
    await page.type(SERIES, typed);
    await page.click("main button[type=submit]", "Salvar dados", { exact: true });
    const shown = await waitUntil(`the refusal of ${typed} under the series`, async () => {
      const state = await shell.session.execute(SERIES_STATE);
      return state?.refusal === refusal && state;
    }, { seen: () => shell.session.execute(SERIES_STATE) });
    assert.deepEqual(shown, { value: typed, refusal });
    assert.deepEqual(companyWrites(from), []);
  }
  // The same form and the same watch see a series it takes go out, so "nothing sent" above is no blind spot.
  const from = stub.control.requests().length;
  await page.type(SERIES, "12");
  await page.click("main button[type=submit]", "Salvar dados", { exact: true });
  await page.find('[role="status"] *', "Dados da empresa salvos.", { timeoutMs: 60000 });
  assert.deepEqual(companyWrites(from), ["PATCH /settings/company"]);
  assert.equal(stub.state.stores.find((store) => store.id === STORE).company.nfceSeries, 12);
  assert.deepEqual(await faultsOf(opened), []);
});

// Where each of the dialog's "Forma" choices lands once the dialog is scrolled to show it: below
// the footer's top edge means the footer covers it.
const METHOD_CHOICES_UNDER_FOOTER = `
  const dialog = document.querySelector('[role="dialog"]');
  const footer = dialog.querySelector(":scope > [data-dialog-footer]");
  const group = [...dialog.querySelectorAll('[role="radiogroup"]')].find(
    (candidate) => document.getElementById(candidate.getAttribute("aria-labelledby"))?.textContent.trim() === "Forma",
  );
  if (!group) return ["no Forma choices"];
  const hidden = [];
  for (const choice of group.querySelectorAll('[role="radio"]')) {
    choice.scrollIntoView({ block: "nearest" });
    if (choice.getBoundingClientRect().bottom > footer.getBoundingClientRect().top + 1) hidden.push(choice.textContent.trim());
  }
  dialog.scrollTop = dialog.scrollHeight;
  const last = [...group.querySelectorAll('[role="radio"]')].at(-1);
  if (last.getBoundingClientRect().bottom > footer.getBoundingClientRect().top + 1) hidden.push("at the end of the scroll: " + last.textContent.trim());
  return hidden;`;

test("on a 1366×768 window the entry dialog's choices are never under its footer", async () => {
  await shell.session.request("POST", "/window/rect", { width: 1366, height: 768 });
  try {
    const from = await open("/financeiro/");
    await page.click("main button", "Recebi", { exact: true });
    await page.click('[role="dialog"] [role="radio"]', "Já recebi", { exact: true });
    assert.deepEqual(await shell.session.execute(METHOD_CHOICES_UNDER_FOOTER), []);
    assert.deepEqual(await faultsOf(from), []);
  } finally {
    await shell.session.request("POST", "/window/rect", { width: 1920, height: 1080 });
  }
});
