// @vitest-environment jsdom
// The editor's discount limit, its asset auto-fill and its draft's lifecycle, on the rendered form.
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { VEHICLES } from "../fixtures.testing";
import type { CompanySettings, Customer } from "@/shared/records";
import { DRAFT_SAVE_DELAY_MS } from "@/ui";
import { QUOTE_EDITOR_TEXTS as T } from "../editor-texts";
import type { Quote } from "../records";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const company = {
  quoteValidityDays: 15,
  quoteExtraFields: [{ key: "placa", label: "Placa" }, { key: "km", label: "KM" }],
  assetConfig: VEHICLES,
} as CompanySettings;
const customer = { id: "cust-3", type: "PJ", name: "Padaria Pão Quente Ltda", document: "11222333000181", phone: null, assets: [] } as unknown as Customer;
const fiorino = { id: "asset-1", identifier: "ABC1D23", description: "Fiorino", attributes: { cor: "Branco" }, notes: null, active: true };

const draftQuote = (fields: Partial<Quote> = {}): Quote =>
  ({
    id: "q1",
    number: 7,
    status: "draft",
    customer: null,
    asset: null,
    items: [{ id: "i1", productId: "prod-1", productName: "Café", details: null, quantity: 1, unitPrice: 100, kind: "part", position: 1 }],
    subtotal: 100,
    discount: 0,
    total: 100,
    validUntil: "2099-12-31",
    deliveryTime: "",
    paymentTerms: "",
    notes: "",
    extraFields: [{ key: "placa", label: "Placa", value: "" }, { key: "km", label: "KM", value: "12000" }],
    sellerUserId: null,
    operator: "Carla Dias",
    createdAt: "2026-12-01T12:00:00.000Z",
    publicToken: "t",
    convertedSaleId: null,
    ...fields,
  }) as Quote;

const answers: Record<string, unknown> = {
  "/users/sellers": [{ id: "user-cashier", name: "Carla Dias", email: "", active: true, isSeller: true, maxDiscountPercent: 10 }],
  "/customers/cust-3/assets": [fiorino, { ...fiorino, id: "asset-2", identifier: "OLD0A00", active: false }],
};
vi.mock("@/shared/api", async (original) => ({
  ...(await original<object>()),
  apiJson: vi.fn(async (path: string) => answers[path.split("?")[0]!] ?? []),
}));
let role: "admin" | "cashier" = "cashier";
vi.mock("@/shared/session", () => ({
  useAuth: () => ({ user: { id: "user-cashier", name: "Carla Dias", role }, isAdminOrManager: role === "admin" }),
}));
vi.mock("@/shared/store-context", async (original) => ({
  ...(await original<object>()),
  usePermissions: () => ({ hasPermission: () => false }),
}));

const { QuoteEditor } = await import("./QuoteEditor");

beforeEach(() => {
  vi.useFakeTimers({ now: Date.UTC(2026, 11, 15, 12) });
  localStorage.clear();
  role = "cashier";
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

// Runs the timers due within ms and lets the answers they start settle.
async function advance(ms: number) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

async function openEditor(props: { initial?: Quote; onSubmit?: () => Promise<void> } = {}) {
  const onSubmit = vi.fn(props.onSubmit ?? (async () => {}));
  const view = render(<QuoteEditor company={company} initial={props.initial} submitLabel="Salvar alterações" onSubmit={onSubmit} />);
  await advance(0);
  return { ...view, onSubmit };
}

const submitButton = () => screen.getByRole("button", { name: /Salvar alterações|Salvando/ });
const typeInto = (element: HTMLElement, value: string) => fireEvent.change(element, { target: { value } });

describe("the seller's discount limit", () => {
  it.each([
    ["a cashier over the limit cannot save and reads why", "cashier", "10,01", true],
    ["a cashier at the limit saves", "cashier", "10,00", false],
    ["an admin saves any discount", "admin", "50,00", false],
  ] as const)("%s", async (_name, who, discount, blocked) => {
    role = who;
    await openEditor({ initial: draftQuote() });
    typeInto(screen.getByLabelText(T.discountLabel), discount);
    await advance(0);
    const alert = screen.queryByText(T.overLimit(10, "Carla Dias"));
    expect(alert !== null).toBe(blocked);
    expect((submitButton() as HTMLButtonElement).disabled).toBe(blocked);
  });
});

describe("a line's quantity as typed", () => {
  // A cleared or lettered quantity once became the least, 0,001, without a word: the line total
  // read R$ 0,10 while the field looked empty, and the quote was saved with it.
  it.each([["cleared", "", "Informe a quantidade em números, como 2 ou 1,5."], ["lettered", "dois", "Informe a quantidade em números, como 2 ou 1,5."], ["zero", "0", "A quantidade mínima é 0,001."]])(
    "a %s quantity keeps its text, says why and blocks the save",
    async (_name, typed, message) => {
      await openEditor({ initial: draftQuote() });
      const field = screen.getByLabelText(T.lineQuantity(1)) as HTMLInputElement;
      typeInto(field, typed);
      await advance(0);
      expect(field.value).toBe(typed);
      expect(document.getElementById(field.getAttribute("aria-describedby")!)!.textContent).toBe(message);
      expect(screen.queryByText("R$\u00a00,10")).toBeNull();
      expect((submitButton() as HTMLButtonElement).disabled).toBe(true);
    },
  );

  it("a corrected quantity saves again", async () => {
    await openEditor({ initial: draftQuote() });
    const field = screen.getByLabelText(T.lineQuantity(1));
    typeInto(field, "");
    typeInto(field, "2,5");
    await advance(0);
    expect((submitButton() as HTMLButtonElement).disabled).toBe(false);
  });
});

describe("picking an asset", () => {
  it("offers only the active assets and fills the mapped extra fields, keeping the others", async () => {
    await openEditor({ initial: draftQuote({ customer }) });
    await advance(0);
    expect(screen.queryByRole("button", { name: /OLD0A00/ })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "ABC1D23 · Fiorino" }));
    expect((screen.getByLabelText("Placa") as HTMLInputElement).value).toBe("ABC1D23");
    expect((screen.getByLabelText("KM") as HTMLInputElement).value).toBe("12000");

    // Another customer clears the asset but keeps what it filled.
    fireEvent.click(screen.getAllByRole("button", { name: T.change })[0]!);
    expect(screen.queryByText("ABC1D23 · Fiorino")).toBeNull();
    expect((screen.getByLabelText("Placa") as HTMLInputElement).value).toBe("ABC1D23");
  });
});

describe("the local draft", () => {
  const KEY = "quote-draft:new";

  it("is written after a change, offered on the next opening, and recovered or discarded", async () => {
    const first = await openEditor();
    typeInto(screen.getByLabelText(T.notes), "Trocar a correia");
    await advance(DRAFT_SAVE_DELAY_MS);
    expect(localStorage.getItem(KEY)).toContain("Trocar a correia");
    first.unmount();

    const second = await openEditor();
    fireEvent.click(screen.getByRole("button", { name: T.recover }));
    expect((screen.getByLabelText(T.notes) as HTMLTextAreaElement).value).toBe("Trocar a correia");
    expect(localStorage.getItem(KEY)).toBeNull();
    expect(screen.queryByText(T.draftFound)).toBeNull();
    second.unmount();

    localStorage.setItem(KEY, JSON.stringify({ savedAt: Date.now(), data: { notes: "outro" } }));
    await openEditor();
    fireEvent.click(screen.getByRole("button", { name: T.discard }));
    expect(localStorage.getItem(KEY)).toBeNull();
    expect((screen.getByLabelText(T.notes) as HTMLTextAreaElement).value).toBe("");
  });

  it("a saved quote cancels the autosave still pending, so no draft outlives it", async () => {
    const { onSubmit } = await openEditor({ initial: draftQuote() });
    typeInto(screen.getByLabelText(T.notes), "Pronto");
    fireEvent.click(submitButton());
    await advance(0);
    expect(onSubmit).toHaveBeenCalledTimes(1);
    await advance(DRAFT_SAVE_DELAY_MS * 2);
    expect(localStorage.getItem("quote-draft:q1")).toBeNull();
  });

  it("a failed save keeps the draft and shows the message", async () => {
    await openEditor({ initial: draftQuote(), onSubmit: async () => Promise.reject(new Error("x")) });
    typeInto(screen.getByLabelText(T.notes), "Pronto");
    fireEvent.click(submitButton());
    await advance(DRAFT_SAVE_DELAY_MS);
    expect(screen.getByText(T.saveFailed)).toBeTruthy();
    expect(localStorage.getItem("quote-draft:q1")).toContain("Pronto");
  });
});
