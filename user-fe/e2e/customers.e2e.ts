import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { BrowserContext, Page } from "playwright-core";
import type { AssetConfig } from "../shared/records";
import { CUSTOMER_TEXTS as T } from "../features/customers/texts";
import { useE2eSuite, waitUntil, seedSession, type E2e } from "./harness";
import { waitForPageIdle } from "./page-idle";

let e2e: E2e;
let context: BrowserContext;
let page: Page;

// The refusals some tests provoke on purpose (a repeated CPF, a role changed on the server); the
// browser reports each as a failed resource. Anything else still fails the test.
const PROVOKED_REFUSALS = [/Failed to load resource: the server responded with a status of (403|409)/];

useE2eSuite({ noise: PROVOKED_REFUSALS, use: (test) => ({ e2e, context, page } = test) });

const signInAs = (email: string) => seedSession(e2e, context, email);

const customerSearches = () =>
  e2e.stub.control
    .requests()
    .filter((request) => request.method === "GET" && request.path === "/customers" && request.query.search !== undefined)
    .map((request) => request.query.search);

async function waitForSearchOf(text: string): Promise<void> {
  const answered = () => e2e.stub.control.requests().some((request) => request.path === "/customers" && request.query.search === text && request.status !== null);
  await waitUntil(`the answered search for ${text}`, answered, { seen: customerSearches });
}

describe("customer register", () => {
  it("creates a customer and finds it in the list", async () => {
    await signInAs("admin@loja.test");
    await page.goto("/customers/new/");
    await page.getByLabel(T.namePF, { exact: true }).fill("Beatriz Nogueira");
    await page.getByLabel(T.phone, { exact: true }).fill("21998887777");
    await page.getByLabel(T.cpfLabel, { exact: true }).fill("39053344705");
    await page.getByLabel(T.city, { exact: true }).fill("Niterói");
    await page.getByRole("button", { name: T.save }).first().click();
    await page.waitForURL((url) => url.pathname === "/customers/");
    await page.getByRole("link", { name: "Beatriz Nogueira" }).waitFor();
    const created = e2e.stub.state.customers.find((customer) => customer.name === "Beatriz Nogueira");
    assert.deepEqual(
      { document: created?.document, phone: created?.phone, email: created?.email, address: created?.address },
      { document: "39053344705", phone: "21998887777", email: null, address: { city: "Niterói" } },
    );
  });

  it("refuses a 10-digit CPF on the field and a repeated CPF with the server's 409", async () => {
    await signInAs("admin@loja.test");
    await page.goto("/customers/new/");
    await page.getByLabel(T.namePF, { exact: true }).fill("Repetido");
    await page.getByLabel(T.cpfLabel, { exact: true }).fill("5299822472");
    await page.getByRole("button", { name: T.save }).first().click();
    await page.getByText(T.cpfLength).waitFor();
    await page.getByLabel(T.cpfLabel, { exact: true }).fill("52998224725");
    await page.getByRole("button", { name: T.save }).first().click();
    await page.getByRole("alert").getByText(T.duplicateCpf).waitFor();
  });

  it("opens with edit=1 filled and formatted, and saves the change", async () => {
    await signInAs("gerente@loja.test");
    await page.goto("/customers/view/?id=cust-1&edit=1");
    await page.getByRole("heading", { name: T.editingTitle }).waitFor();
    assert.equal(await page.getByLabel(T.cpfLabel, { exact: true }).inputValue(), "529.982.247-25");
    assert.equal(await page.getByLabel(T.phone, { exact: true }).inputValue(), "(11) 98765-4321");
    await page.getByLabel(T.namePF, { exact: true }).fill("João da Silva Santos");
    await page.getByRole("button", { name: T.saveChanges }).click();
    await page.getByRole("status").getByText(T.saved).waitFor();
    await page.getByRole("heading", { name: "João da Silva Santos" }).waitFor();
    assert.equal(e2e.stub.state.customers.find((customer) => customer.id === "cust-1")?.name, "João da Silva Santos");
  });

  for (const [what, typed, found] of [
    ["name", "Padaria", "Padaria Pão Quente Ltda"],
    ["phone", "98765", "João da Silva"],
    ["document", "111.444", "Maria Oliveira"],
  ] as const) {
    it(`searches by ${what} once the typing stops`, async () => {
      await signInAs("admin@loja.test");
      await page.clock.install();
      await page.goto("/customers/");
      await page.getByRole("link", { name: "Maria Oliveira" }).waitFor();
      e2e.stub.control.clearRequests();
      // The page's clock stands still while the keys are typed, so no pause between two keys is
      // long enough to send a search, however slow the machine; then the typing stops.
      await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 10_000);
      await page.getByPlaceholder(T.searchPlaceholder).pressSequentially(typed);
      // The list takes the address in a transition, rendered in a task of its own: on a busy
      // machine the last keys may still wait there while the clock is moved, and the 300 ms of an
      // earlier key would then end first.
      await waitForPageIdle(page);
      await page.clock.runFor(299);
      assert.deepEqual(customerSearches(), [], "a search went out before the typing had stopped for 300 ms");
      await page.clock.runFor(1);
      // What follows (the answer, its rows) needs no standing clock.
      await page.clock.resume();
      await waitForSearchOf(typed);
      await page.waitForFunction((count) => document.querySelectorAll("tbody tr").length === count, 1);
      await page.getByRole("link", { name: found }).waitFor();
      assert.deepEqual(customerSearches(), [typed], "one search once the typing stopped, not one per key");
    });
  }
});

describe("archiving", () => {
  it("deleting a customer without history erases it and the notice follows to the list", async () => {
    await signInAs("gerente@loja.test");
    await page.goto("/customers/view/?id=cust-2");
    await page.getByRole("button", { name: T.deleteCustomer }).click();
    await page.getByRole("alertdialog").getByRole("button", { name: T.deleteConfirm, exact: true }).click();
    await page.waitForURL((url) => url.pathname === "/customers/");
    await page.getByRole("status").getByText(T.deleted).waitFor();
    await page.getByRole("link", { name: "João da Silva" }).waitFor();
    assert.equal(await page.getByRole("link", { name: "Maria Oliveira" }).count(), 0);
    assert.equal(e2e.stub.state.customers.some((customer) => customer.id === "cust-2"), false);
  });

  it("deleting a customer with sales archives it with the references, and restore brings it back", async () => {
    const [sale] = e2e.stub.state.sales.filter((candidate) => candidate.customerId === "cust-1");
    for (const id of ["sale-2001", "sale-2002"]) e2e.stub.state.sales.push({ ...structuredClone(sale!), id });
    await signInAs("gerente@loja.test");
    await page.goto("/customers/view/?id=cust-1");
    await page.getByRole("button", { name: T.deleteCustomer }).click();
    await page.getByRole("alertdialog").getByRole("button", { name: T.deleteConfirm, exact: true }).click();
    await page
      .getByText("Cliente arquivado: tem 3 vendas, 1 orçamento, 1 ordem de serviço, por isso não foi apagado. Saiu das listas e do PDV; o histórico continua.")
      .waitFor();
    assert.equal(await page.getByRole("button", { name: T.deleteCustomer }).count(), 0);

    await page.getByRole("button", { name: T.restore }).click();
    await page.getByRole("status").getByText(T.restored).waitFor();
    await page.getByRole("button", { name: T.deleteCustomer }).waitFor();
    assert.equal(await page.getByText(T.archivedBanner).count(), 0);
  });

  it("the archived list restores a customer", async () => {
    const archived = e2e.stub.state.customers.find((customer) => customer.id === "cust-3")!;
    archived.archivedAt = "2025-06-03T12:00:00.000Z";
    archived.archivedBy = "Ana Souza";
    await signInAs("admin@loja.test");
    await page.goto("/customers/?typeLabel=" + encodeURIComponent(T.chipArchived));
    await page.getByText(T.archivedNote).waitFor();
    await page.getByText("Arquivado em 03/06/2025 por Ana Souza").waitFor();
    await page.getByRole("button", { name: T.restore }).click();
    await page.getByRole("status").getByText(T.restored).waitFor();
    await page.getByText(T.emptyArchived).waitFor();
    assert.equal(archived.archivedAt, null);
  });

  it("a refusal of the server reaches the page", async () => {
    const archived = e2e.stub.state.customers.find((customer) => customer.id === "cust-3")!;
    archived.archivedAt = "2025-06-03T12:00:00.000Z";
    await signInAs("gerente@loja.test");
    await page.goto("/customers/view/?id=cust-3");
    await page.getByText(T.archivedBanner).waitFor();
    // The role changed on the server after this page was signed in.
    e2e.stub.state.users.find((user) => user.email === "gerente@loja.test")!.role = "cashier";
    await page.getByRole("button", { name: T.restore }).click();
    await page.getByRole("alert").getByText("Seu perfil não tem acesso a esta função.").waitFor();
    assert.ok(archived.archivedAt);
  });

  it("a cashier sees no archive controls, not even through the address", async () => {
    const archived = e2e.stub.state.customers.find((customer) => customer.id === "cust-3")!;
    archived.archivedAt = "2025-06-03T12:00:00.000Z";
    await signInAs("caixa@loja.test");
    await page.goto("/customers/?typeLabel=" + encodeURIComponent(T.chipArchived));
    await page.getByRole("link", { name: "Maria Oliveira" }).waitFor();
    assert.equal(await page.getByRole("button", { name: T.chipArchived }).count(), 0);
    assert.equal(await page.getByText(T.archivedNote).count(), 0);
    assert.equal(await page.getByRole("link", { name: "Padaria Pão Quente Ltda" }).count(), 0);
    assert.ok(e2e.stub.control.requests().every((request) => request.query.archived === undefined));

    await page.goto("/customers/view/?id=cust-2");
    await page.getByRole("heading", { name: "Maria Oliveira" }).waitFor();
    assert.equal(await page.getByRole("button", { name: T.deleteCustomer }).count(), 0);

    await page.goto("/customers/view/?id=cust-3");
    await page.getByText(T.archivedBanner).waitFor();
    assert.equal(await page.getByRole("button", { name: T.restore }).count(), 0);
  });
});

const VEHICLES: AssetConfig = {
  preset: "oficina",
  nounSingular: "Veículo",
  nounPlural: "Veículos",
  identifierLabel: "Placa",
  identifierKey: "plate",
  descriptionLabel: "Modelo",
  descriptionKey: "model",
  fields: [{ key: "color", label: "Cor" }],
};

// The store's settings as a manager changes them, through the server.
async function setAssetConfig(assetConfig: AssetConfig | null): Promise<void> {
  const { token } = await e2e.stub.control.signIn("admin@loja.test");
  const answer = await fetch(`${e2e.stub.url}/settings/company?storeId=store-1`, {
    method: "PATCH",
    headers: { Authorization: `Bearer ${token}`, "Content-Type": "application/json" },
    body: JSON.stringify({ assetConfig }),
  });
  assert.equal(answer.status, 200);
}

describe("customer assets", () => {
  for (const [name, config] of [
    ["with the store's assetConfig", VEHICLES],
    ["without it", null],
  ] as const) {
    it(`list and customer page ${name}`, async () => {
      await setAssetConfig(config);
      const shown = config !== null;
      await signInAs("admin@loja.test");
      const settingsRead = page.waitForResponse((response) => new URL(response.url()).pathname.endsWith("/settings/company"));
      await page.goto("/customers/");
      await settingsRead;
      await page.getByRole("link", { name: "Padaria Pão Quente Ltda" }).waitFor();
      await page.getByPlaceholder(shown ? "Buscar por nome, telefone, documento ou placa..." : T.searchPlaceholder).waitFor();
      assert.equal(await page.getByRole("columnheader", { name: "Veículos" }).count(), shown ? 1 : 0);
      assert.equal(await page.getByRole("cell", { name: "ABC1D23 Fiat Fiorino 2019" }).count(), shown ? 1 : 0);

      // The customer page shows itself only once the settings are read as well.
      await page.goto("/customers/view/?id=cust-3");
      await page.getByRole("heading", { name: "Padaria Pão Quente Ltda" }).waitFor();
      // The assets card loads its list after the page itself.
      if (shown) await page.getByRole("button", { name: "Editar ABC1D23 · Fiat Fiorino 2019" }).waitFor();
      assert.equal(await page.getByRole("heading", { name: "Veículos" }).count(), shown ? 1 : 0);
      assert.equal(await page.getByRole("button", { name: "Editar ABC1D23 · Fiat Fiorino 2019" }).count(), shown ? 1 : 0);
    });
  }
});
