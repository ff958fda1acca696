// @vitest-environment jsdom
// Every asset column, hint and card follows the store's assetConfig; the NFC-e column follows
// the store's feature; the tab names the customer once it is read.
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { AssetConfig } from "@/shared/records";
import { PageTitleContext } from "@/ui";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const VEHICLES: AssetConfig = {
  preset: "vehicles",
  nounSingular: "Veículo",
  nounPlural: "Veículos",
  identifierLabel: "Placa",
  identifierKey: "plate",
  descriptionLabel: "Modelo",
  descriptionKey: "model",
  fields: [{ key: "color", label: "Cor" }],
};

const customer = {
  id: "cust-3",
  type: "PJ",
  name: "Padaria Pão Quente Ltda",
  document: "11222333000181",
  phone: null,
  email: null,
  address: null,
  active: true,
  archivedAt: null,
  archivedBy: null,
  purchases: 0,
  totalSpent: 0,
  lastPurchase: null,
  assets: [{ id: "asset-1", identifier: "ABC1D23", description: "Fiorino", attributes: { color: "Branco" }, notes: null, active: true }],
};

let settings: { assetConfig: AssetConfig | null } = { assetConfig: null };
const answers: Record<string, unknown> = {
  "/customers/cust-3": customer,
  "/customers/cust-3/sales": {
    data: [{ id: "sale-1", date: "2025-06-02T13:10:00.000Z", total: 10, status: "autorizada", nfceNumber: 101, paymentMethod: "dinheiro", customerId: "cust-3" }],
  },
  "/customers/cust-3/quotes": { data: [{ id: "q1", number: 7, createdAt: "2025-06-11T01:00:00.000Z", total: 10, status: "sent", asset: customer.assets[0] }] },
  "/customers/cust-3/assets": customer.assets,
  "/customers": { data: [customer], total: 1 },
};
vi.mock("@/shared/api", async (original) => ({
  ...(await original<object>()),
  apiJson: vi.fn(async (path: string) => (path === "/settings/company" ? settings : answers[path.split("?")[0]!])),
}));
const router = { push: vi.fn(), replace: vi.fn() };
vi.mock("next/navigation", () => ({
  useRouter: () => router,
  usePathname: () => "/customers",
  useSearchParams: () => new URLSearchParams("id=cust-3"),
}));
vi.mock("@/shared/session", () => ({ useAuth: () => ({ isAdminOrManager: true, user: { role: "admin" } }) }));
let storeIssuesNfce = true;
vi.mock("@/shared/store-context", async (original) => ({
  ...(await original<object>()),
  useToast: () => vi.fn(),
  useNfceFeature: () => storeIssuesNfce,
}));

const { CustomerDetailPage } = await import("./CustomerDetailPage");
const { CustomerListPage } = await import("./CustomerListPage");

afterEach(cleanup);

// The page shows its content only once everything it reads has arrived, so what it shows with
// the content is final; a part read later (the assets card) is waited for when it should show.
async function expectShown(shown: boolean, find: () => HTMLElement | null) {
  if (shown) await waitFor(() => expect(find()).not.toBeNull());
  else expect(find()).toBeNull();
}

describe("customer assets follow the store's assetConfig", () => {
  it.each([
    ["with assetConfig", VEHICLES, true],
    ["without assetConfig", null, false],
  ])("customer page %s", async (_name, config, shown) => {
    settings = { assetConfig: config };
    render(<CustomerDetailPage />);
    await screen.findByText("10/06/2025");
    expect(screen.queryByRole("columnheader", { name: "Veículo" }) !== null).toBe(shown);
    await expectShown(shown, () => screen.queryByText("Veículos"));
    await expectShown(shown, () => screen.queryByRole("button", { name: "Editar ABC1D23 · Fiorino" }));
  });

  it.each([
    ["with assetConfig", VEHICLES, true, "Buscar por nome, telefone, documento ou placa..."],
    ["without assetConfig", null, false, "Buscar por nome, telefone ou documento..."],
  ])("customer list %s", async (_name, config, shown, placeholder) => {
    settings = { assetConfig: config };
    render(<CustomerListPage />);
    await screen.findByPlaceholderText(placeholder);
    await screen.findByText("Padaria Pão Quente Ltda");
    expect(screen.queryByRole("columnheader", { name: "Veículos" }) !== null).toBe(shown);
  });
});

describe("the customer page and the store", () => {
  it.each([
    ["issues NFC-e", true],
    ["does not issue NFC-e", false],
  ])("the purchase history when the store %s", async (_name, nfce) => {
    storeIssuesNfce = nfce;
    render(<CustomerDetailPage />);
    await screen.findByText("#SALE-1");
    expect(screen.queryByRole("columnheader", { name: "NFC-e" }) !== null).toBe(nfce);
  });

  it("names the tab with the page's word while loading and the customer's name once read", async () => {
    const titles: (string | null)[] = [];
    render(
      <PageTitleContext.Provider value={(title) => titles.push(title)}>
        <CustomerDetailPage />
      </PageTitleContext.Provider>,
    );
    expect(titles).toEqual(["Cliente"]);
    await waitFor(() => expect(titles).toContain("Padaria Pão Quente Ltda"));
    expect(titles.filter((title) => title !== null)).toEqual(["Cliente", "Padaria Pão Quente Ltda"]);
  });
});
