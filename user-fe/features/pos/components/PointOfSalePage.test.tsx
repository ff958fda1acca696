// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createElement, type ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { INACTIVE_OFFLINE_SYNC, type CatalogSource, type OfflineSyncContext, type RegisterSource } from "@/shared/offline";
import { OfflineSyncReactContext } from "@/shared/offline/inactive-sync";
import { PrintProvider } from "@/shared/printing";
import type { Product } from "@/shared/records";
import { product, unit } from "../fixtures.testing";
import { POSProvider } from "../POSProvider";
import { PAYMENT_TEXTS, POS_TEXTS } from "../texts";
import { formatCurrency } from "@/shared/format";
import { PointOfSalePage } from "./PointOfSalePage";
import { setKeptDbFactory } from "@/shared/offline/kept-db";
import { freshFactory } from "@/shared/offline/test-db.testing";

const createSale = vi.fn();
const saleByKey = vi.fn();
vi.mock("@/features/sales/api", async (original) => ({
  ...(await original<typeof import("@/features/sales/api")>()),
  salesApi: { createSale: (...args: unknown[]) => createSale(...args), saleByKey: (...args: unknown[]) => saleByKey(...args), emitNfce: vi.fn() },
}));
vi.mock("@/shared/session", () => ({
  useAuth: () => ({ user: { id: "u-1", name: "Carla Dias", email: "caixa@loja.test", role: "cashier", storeId: "store-1" }, isAdminOrManager: false }),
}));
vi.mock("@/shared/store-context", () => ({ useToast: () => () => {} }));
vi.mock("../hooks/useCounterAccess", () => ({ useCounterAccess: () => () => true }));
vi.mock("../hooks/useFiscalOffer", () => ({ useFiscalOffer: () => ({ loaded: true, available: false, ready: false, missing: null }) }));
vi.mock("@/shared/printing/useReceiptCompany", () => ({ useReceiptCompany: () => ({ company: null, fallbackName: "Loja", paper: "bobina80", document: null }) }));
// Counts the renders of what typing must leave alone: the cart and the cash register panel.
const renders = vi.hoisted(() => ({ cart: 0, cash: 0 }));
vi.mock("./PosCartPanel", async (original) => {
  const real = await original<typeof import("./PosCartPanel")>();
  return { ...real, PosCartPanel: (props: Parameters<typeof real.PosCartPanel>[0]) => ((renders.cart += 1), createElement(real.PosCartPanel, props)) };
});
vi.mock("@/features/cash-register", async (original) => {
  const real = await original<typeof import("@/features/cash-register")>();
  type Props = Parameters<typeof real.CounterCashRegisterPanel>[0];
  return { ...real, CounterCashRegisterPanel: (props: Props) => ((renders.cash += 1), createElement(real.CounterCashRegisterPanel, props)) };
});
vi.mock("next/navigation", () => ({ useRouter: () => ({ push: vi.fn(), replace: vi.fn() }) }));

const coffee = product({ id: "p-coffee", name: "Café", barcode: "111", stock: 2 });
const lastOne = product({ id: "p-last", name: "Pilha", barcode: "222", stock: 1 });
const phone = product({ id: "p-phone", name: "Celular", barcode: "333", trackingType: "serialized", stock: 5 });
const catalogue = [coffee, lastOne, phone];

let lookups: ((products: Product[]) => void)[] = [];
let deferLookups = false;
// Typed searches held until the test lets them answer.
let searches: (() => void)[] = [];
let deferSearches = false;

function fakeCatalog(): CatalogSource {
  return {
    local: false,
    products: vi.fn(async (search?: string, barcode?: string) => {
      if (barcode !== undefined) {
        const found = catalogue.filter((candidate) => candidate.barcode === barcode);
        if (!deferLookups) return found;
        return new Promise<Product[]>((resolve) => lookups.push(() => resolve(found)));
      }
      if (!search) return catalogue;
      const found = catalogue.filter((candidate) => candidate.name.toLowerCase().includes(search.toLowerCase()));
      if (!deferSearches) return found;
      return new Promise<Product[]>((resolve) => searches.push(() => resolve(found)));
    }),
    availableUnits: vi.fn(async () => ({ data: [unit("u-1"), unit("u-2")], total: 2, page: 1, perPage: 3 })),
    searchUnits: vi.fn(async () => []),
    searchCustomers: vi.fn(async () => []),
    sellers: vi.fn(async () => []),
  };
}

const register: RegisterSource = {
  local: false,
  current: async () => ({ requireOpenCashRegister: false, cashRegisterPerUser: false, session: null, suggestedOpeningChange: null }),
  open: vi.fn(),
  movement: vi.fn(),
  close: vi.fn(),
};

function renderCounter(change: Partial<OfflineSyncContext> = {}) {
  const offline: OfflineSyncContext = { ...INACTIVE_OFFLINE_SYNC, catalog: fakeCatalog(), register, ...change };
  const wrapper = ({ children }: { children: ReactNode }) => (
    <PrintProvider>
      <OfflineSyncReactContext.Provider value={offline}>
        <POSProvider>{children}</POSProvider>
      </OfflineSyncReactContext.Provider>
    </PrintProvider>
  );
  return render(<PointOfSalePage />, { wrapper });
}

const searchBox = () => screen.getByRole("textbox", { name: /Bipe o código|Digite o nome/ });
const cart = () => within(screen.getByRole("complementary", { name: POS_TEXTS.cart }));

async function scan(code: string) {
  await userEvent.clear(searchBox());
  await userEvent.type(searchBox(), code + "{Enter}");
}

beforeEach(() => {
  localStorage.clear();
  localStorage.setItem("erp_pos_scanner_mode", "1");
  lookups = [];
  deferLookups = false;
  searches = [];
  deferSearches = false;
  createSale.mockReset();
  saleByKey.mockReset();
  setKeptDbFactory(freshFactory());
});
afterEach(cleanup);

describe("the counter's scanner", () => {
  test("three scans of a product with stock 2 add 2, then say only 2 are in stock", async () => {
    renderCounter();
    await waitFor(() => expect(searchBox().getAttribute("placeholder")).toBe(POS_TEXTS.scannerPlaceholder));
    await scan("111");
    expect(await screen.findByText("Café adicionado.")).toBeTruthy();
    await scan("111");
    await scan("111");
    expect(await screen.findByText("Café: só há 2 em estoque.")).toBeTruthy();
    expect(cart().getByLabelText(POS_TEXTS.quantity).textContent).toBe("2");
  });

  test("after a click on a cart button the next scan lands in the search box, not on the button", async () => {
    renderCounter();
    await waitFor(() => expect(searchBox().getAttribute("placeholder")).toBe(POS_TEXTS.scannerPlaceholder));
    await scan("111");
    await userEvent.click(cart().getByRole("button", { name: POS_TEXTS.increase }));
    expect(cart().getByLabelText(POS_TEXTS.quantity).textContent).toBe("2");
    expect(document.activeElement).toBe(searchBox());
    await userEvent.keyboard("222{Enter}");
    expect(await screen.findByText("Pilha adicionado.")).toBeTruthy();
    expect(cart().getAllByRole("listitem")).toHaveLength(2);
  });

  test("Escape takes the keyboard from the search box to the cart, Tab then moves through it, and Escape brings it back", async () => {
    renderCounter();
    await waitFor(() => expect(searchBox().getAttribute("placeholder")).toBe(POS_TEXTS.scannerPlaceholder));
    expect(screen.getByText(POS_TEXTS.scannerEscape[1])).toBeTruthy();
    // Out of the box, Shift+Tab reaches the scanner switch without the box taking the focus back.
    await userEvent.keyboard("{Escape}");
    expect(screen.getByRole("complementary", { name: POS_TEXTS.cart }).contains(document.activeElement)).toBe(true);
    const scannerSwitch = screen.getByRole("switch", { name: POS_TEXTS.scannerLabel });
    for (let presses = 0; presses < 30 && document.activeElement !== scannerSwitch; presses += 1) {
      await userEvent.tab({ shift: true });
      expect(document.activeElement).not.toBe(searchBox());
    }
    expect(document.activeElement).toBe(scannerSwitch);
    await userEvent.keyboard("{Escape}");
    expect(document.activeElement).toBe(searchBox());

    await scan("111");
    await userEvent.keyboard("{Escape}");
    const first = document.activeElement;
    expect(cart().getAllByRole("button")).toContain(first);
    await userEvent.tab();
    expect(document.activeElement).not.toBe(first);
    expect(document.activeElement).not.toBe(searchBox());
    await userEvent.tab({ shift: true });
    expect(document.activeElement).toBe(first);
    // Off the search box, F4 pays.
    await userEvent.keyboard("{F4}");
    expect(await screen.findByRole("dialog", { name: /Pagamento/ })).toBeTruthy();
    await userEvent.keyboard("{Escape}");
    await waitFor(() => expect(screen.queryByRole("dialog", { name: /Pagamento/ })).toBeNull());
    // The dialog closed: the box has the focus again, and keeps it.
    await waitFor(() => expect(document.activeElement).toBe(searchBox()));
    await userEvent.click(cart().getByRole("button", { name: POS_TEXTS.increase }));
    expect(document.activeElement).toBe(searchBox());
  });

  test("two fast scans of the last unit answered together add one", async () => {
    renderCounter();
    await waitFor(() => expect(searchBox().getAttribute("placeholder")).toBe(POS_TEXTS.scannerPlaceholder));
    deferLookups = true;
    fireEvent.change(searchBox(), { target: { value: "222" } });
    fireEvent.keyDown(searchBox(), { key: "Enter" });
    fireEvent.change(searchBox(), { target: { value: "222" } });
    fireEvent.keyDown(searchBox(), { key: "Enter" });
    await waitFor(() => expect(lookups).toHaveLength(2));
    await act(async () => lookups.forEach((answer) => answer([])));
    expect(await screen.findByText("Pilha: só há 1 em estoque.")).toBeTruthy();
    expect(cart().getAllByRole("listitem")).toHaveLength(1);
    expect(cart().getByLabelText(POS_TEXTS.quantity).textContent).toBe("1");
  });

  test("a serialized product opens the unit picker; the same unit chosen twice is one line", async () => {
    renderCounter();
    await waitFor(() => expect(searchBox().getAttribute("placeholder")).toBe(POS_TEXTS.scannerPlaceholder));
    for (let round = 0; round < 2; round++) {
      await scan("333");
      const picker = await screen.findByRole("dialog", { name: POS_TEXTS.unitPickerTitle("Celular") });
      await userEvent.click(await within(picker).findByRole("button", { name: "IMEI: 35u-1" }));
    }
    expect(cart().getAllByText(POS_TEXTS.unitSelected)).toHaveLength(1);
  });
});

describe("typing at the counter", () => {
  test("re-renders the search box and the grid only: neither the cart nor the cash register panel", async () => {
    localStorage.setItem("erp_pos_scanner_mode", "0");
    renderCounter();
    await screen.findByRole("button", { name: /Pilha/ });
    await userEvent.click(screen.getByRole("button", { name: /Pilha/ }));
    expect(cart().getAllByRole("listitem")).toHaveLength(1);
    const before = { ...renders };
    await userEvent.type(searchBox(), "caf");
    await waitFor(() => expect(screen.queryByRole("button", { name: /Pilha/ })).toBeNull());
    expect(screen.getByRole("button", { name: /Café/ })).toBeTruthy();
    expect(searchBox()).toHaveProperty("value", "caf");
    expect(renders).toEqual(before);
  });

  test("the tiles are titled as results only once the answer for the typed text has come", async () => {
    localStorage.setItem("erp_pos_scanner_mode", "0");
    renderCounter();
    await screen.findByRole("button", { name: /Pilha/ });
    deferSearches = true;
    await userEvent.type(searchBox(), "caf");
    await waitFor(() => expect(searches.length).toBeGreaterThan(0));
    // The best sellers are still on screen, and are no results of "caf".
    expect(screen.getByRole("region", { name: POS_TEXTS.bestSellers })).toBeTruthy();
    expect(screen.queryByRole("region", { name: POS_TEXTS.searchResults })).toBeNull();
    act(() => searches.forEach((answer) => answer()));
    const results = await screen.findByRole("region", { name: POS_TEXTS.searchResults });
    expect(within(results).getAllByRole("button").map((tile) => tile.textContent)).toEqual([expect.stringContaining("Café")]);
  });
});

describe("the counter's keys and the recorded sale", () => {
  test("F4 typed in the search box does nothing; elsewhere it opens the payment once the cart has items", async () => {
    localStorage.removeItem("erp_pos_scanner_mode");
    renderCounter();
    await userEvent.type(searchBox(), "caf");
    await screen.findByText(POS_TEXTS.searchResults);
    fireEvent.keyDown(searchBox(), { key: "F4" });
    fireEvent.keyDown(document.body, { key: "F4" });
    expect(screen.queryByRole("dialog")).toBeNull();
    const results = () => within(screen.getByRole("region", { name: POS_TEXTS.searchResults })).getAllByRole("button");
    await waitFor(() => expect(results()).toHaveLength(1));
    fireEvent.keyDown(searchBox(), { key: "Enter" });
    expect((searchBox() as HTMLInputElement).value).toBe("");
    for (const modifier of ["ctrlKey", "altKey", "metaKey"]) {
      fireEvent.keyDown(document.body, { key: "F4", [modifier]: true });
      expect(screen.queryByRole("dialog")).toBeNull();
    }
    fireEvent.keyDown(document.body, { key: "F4" });
    expect(await screen.findByRole("dialog", { name: /Pagamento/ })).toBeTruthy();
  });

  test("a cash sale ends from the keyboard: the cash, Enter, then Enter for the next sale back at the search box", async () => {
    createSale.mockResolvedValue({ status: "autorizada", nfceNumber: null, sale: { id: "sale-1", date: "2026-06-01T12:00:00Z", payments: [], operator: "Carla Dias" } });
    renderCounter();
    await waitFor(() => expect(searchBox().getAttribute("placeholder")).toBe(POS_TEXTS.scannerPlaceholder));
    await scan("111");
    expect(screen.getByText("Café adicionado.")).toBeTruthy();
    await userEvent.click(cart().getByRole("button", { name: POS_TEXTS.checkout }));
    const payment = await screen.findByRole("dialog", { name: /Pagamento/ });
    await userEvent.click(within(payment).getByRole("tab", { name: /Dinheiro/ }));
    await userEvent.type(within(payment).getByLabelText(PAYMENT_TEXTS.received), "50{Enter}");
    expect(await screen.findByRole("region", { name: "Venda concluída" })).toBeTruthy();
    expect(createSale).toHaveBeenCalledTimes(1);

    await userEvent.keyboard("{Enter}");
    await waitFor(() => expect(screen.queryByRole("region", { name: "Venda concluída" })).toBeNull());
    expect(cart().getByText(POS_TEXTS.emptyCart)).toBeTruthy();
    expect(document.activeElement).toBe(searchBox());
    expect(screen.queryByText("Café adicionado.")).toBeNull();
  });

  test.each(["Dinheiro", "Crédito"])("after a sale paid by %s the next sale's payment opens on Pix", async (tabName) => {
    localStorage.removeItem("erp_pos_scanner_mode");
    createSale.mockResolvedValue({ status: "autorizada", nfceNumber: null, sale: { id: "sale-1", date: "2026-06-01T12:00:00Z", payments: [], operator: "Carla Dias" } });
    renderCounter();
    const payFor = async () => {
      await userEvent.click(await screen.findByRole("button", { name: /Café/ }));
      await userEvent.click(cart().getByRole("button", { name: POS_TEXTS.checkout }));
      return screen.findByRole("dialog", { name: /Pagamento/ });
    };
    await userEvent.click(within(await payFor()).getByRole("tab", { name: new RegExp(tabName) }));
    await userEvent.click(screen.getByRole("button", { name: PAYMENT_TEXTS.confirm }));
    await userEvent.click(await screen.findByRole("button", { name: /Nova venda/ }));

    const next = await payFor();
    expect(within(next).getByRole("tab", { name: /Pix/ }).getAttribute("aria-selected")).toBe("true");
    await userEvent.click(screen.getByRole("button", { name: PAYMENT_TEXTS.confirm }));
    await waitFor(() => expect(createSale).toHaveBeenCalledTimes(2));
    expect(createSale.mock.calls[1]![0].payments).toEqual([{ method: "pix", amount: coffee.price }]);
  });

  test("once the sale is recorded the draft holds no items, so a reload offers nothing", async () => {
    localStorage.removeItem("erp_pos_scanner_mode");
    createSale.mockResolvedValue({ status: "autorizada", nfceNumber: null, sale: { id: "sale-1", date: "2026-06-01T12:00:00Z", payments: [], operator: "Carla Dias" } });
    renderCounter();
    await userEvent.click(await screen.findByRole("button", { name: /Café/ }));
    await userEvent.click(cart().getByRole("button", { name: POS_TEXTS.checkout }));
    await userEvent.click(screen.getByRole("button", { name: PAYMENT_TEXTS.confirm }));
    expect(await screen.findByRole("region", { name: "Venda concluída" })).toBeTruthy();
    const draft = JSON.parse(localStorage.getItem("pos-draft:cart") ?? "null");
    expect(draft?.data?.items ?? []).toEqual([]);
    expect(createSale.mock.calls[0]![1]).toEqual({ idempotencyKey: expect.any(String) });
  });
});

describe("a reload while the sale's answer is outstanding", () => {
  const recordedSale = { status: "autorizada", nfceNumber: null, sale: { id: "sale-1", date: "2026-06-01T12:00:00Z", payments: [], operator: "Carla Dias" } };

  const draftItems = () => JSON.parse(localStorage.getItem("pos-draft:cart") ?? "null")?.data?.items ?? [];

  async function sellCoffee() {
    await userEvent.click(await screen.findByRole("button", { name: /Café/ }));
    // The cart is on the draft before the sale starts, as after any pause at the counter.
    await waitFor(() => expect(draftItems()).toHaveLength(1), { timeout: 3000 });
    await userEvent.click(cart().getByRole("button", { name: POS_TEXTS.checkout }));
    await userEvent.click(screen.getByRole("button", { name: PAYMENT_TEXTS.confirm }));
  }

  beforeEach(() => localStorage.removeItem("erp_pos_scanner_mode"));

  test("online: the recovered cart, held as it was, refuses an added product and confirmed unchanged is sent under the same key", async () => {
    createSale.mockReturnValueOnce(new Promise(() => {}));
    const first = renderCounter();
    await sellCoffee();
    await waitFor(() => expect(createSale).toHaveBeenCalledTimes(1));
    first.unmount();

    // The server cannot say yet: the first try may still be running.
    saleByKey.mockResolvedValueOnce({ state: "running" });
    createSale.mockResolvedValueOnce(recordedSale);
    renderCounter();
    await userEvent.click(await screen.findByRole("button", { name: POS_TEXTS.recover }));
    expect(screen.getByText(POS_TEXTS.heldAsRecorded)).toBeTruthy();
    await userEvent.click(await screen.findByRole("button", { name: /Pilha/ }));
    expect(cart().queryByText("Pilha")).toBeNull();
    for (const name of [POS_TEXTS.decrease, POS_TEXTS.increase]) expect((cart().getByRole("button", { name }) as HTMLButtonElement).disabled).toBe(true);
    await userEvent.click(cart().getByRole("button", { name: POS_TEXTS.checkout }));
    await userEvent.click(screen.getByRole("button", { name: PAYMENT_TEXTS.confirm }));
    expect(await screen.findByRole("region", { name: "Venda concluída" })).toBeTruthy();
    const [sent, resent] = createSale.mock.calls.map((call) => (call[1] as { idempotencyKey: string }).idempotencyKey);
    expect(resent).toBe(sent);
    expect(localStorage.getItem("pos-draft:attempt")).toBeNull();
  });

  test("a sale the server holds under the kept key is told after the restart with its receipt, never offered to be rung again", async () => {
    createSale.mockReturnValueOnce(new Promise(() => {}));
    const first = renderCounter();
    await sellCoffee();
    await waitFor(() => expect(createSale).toHaveBeenCalledTimes(1));
    const key = (createSale.mock.calls[0]![1] as { idempotencyKey: string }).idempotencyKey;
    first.unmount();

    saleByKey.mockResolvedValueOnce({ state: "recorded", result: { ...recordedSale, sale: { ...recordedSale.sale, id: "0190aaaa-bbbb-7ccc-8ddd-00000000abcd", total: coffee.price, payments: [{ method: "pix", amount: coffee.price }] } } });
    renderCounter();
    // The page's text as testing-library reads it: the currency's no-break space as a blank.
    expect(await screen.findByText(POS_TEXTS.recordedSaleTold("0000ABCD", formatCurrency(Number(coffee.price))).replace(/\s/g, " "))).toBeTruthy();
    expect(saleByKey).toHaveBeenCalledWith(key);
    expect(screen.queryByRole("button", { name: POS_TEXTS.recover })).toBeNull();
    await userEvent.click(screen.getByRole("button", { name: POS_TEXTS.seeReceipt }));
    expect(await screen.findByRole("region", { name: "Venda concluída" })).toBeTruthy();
    expect(createSale).toHaveBeenCalledTimes(1);
  });

  test("offline: once the sale is in the queue nothing is left to recover, even before the server's verdict", async () => {
    const recordSale = vi.fn((_request: unknown, _summary: unknown, options?: { onQueued?: () => void }) => {
      options?.onQueued?.();
      return new Promise<never>(() => {});
    });
    const catalog = { ...fakeCatalog(), local: true };
    const first = renderCounter({ catalog, recordSale });
    await sellCoffee();
    await waitFor(() => expect(recordSale).toHaveBeenCalledTimes(1));
    expect(draftItems()).toEqual([]);
    expect(localStorage.getItem("pos-draft:attempt")).toBeNull();
    first.unmount();
  });
});

describe("the counter's first seconds after a restart", () => {
  test("a server that refuses shows loading, not the load error, while the local copy may yet take over; then the error once it will not", async () => {
    const refusing = { ...fakeCatalog(), products: vi.fn(async () => Promise.reject(new Error("503"))) };
    const shown = renderCounter({ catalog: refusing, settling: true });
    await waitFor(() => expect(refusing.products).toHaveBeenCalled());
    await act(async () => {
      await Promise.resolve();
    });
    expect(screen.queryByText(POS_TEXTS.loadError)).toBeNull();
    shown.unmount();
    renderCounter({ catalog: refusing, settling: false });
    expect(await screen.findByText(POS_TEXTS.loadError)).toBeTruthy();
  });
});
