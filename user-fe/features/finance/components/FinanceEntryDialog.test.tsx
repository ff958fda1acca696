// @vitest-environment jsdom
import { cleanup, fireEvent, render, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiError, KEY_USED_WITH_OTHER_DATA, NetworkError } from "@/shared/api";
import { actOnSight } from "@/shared/testing/act-on-sight.testing";
import { ENTRY_ERRORS as E, ENTRY_TEXTS as T } from "../entry-texts";
import type { CashAccount, FinanceCategory } from "../records";

vi.mock("next/link", () => ({ default: ({ href, children, ...props }: { href: string; children: React.ReactNode }) => <a href={href} {...props}>{children}</a> }));

const api = vi.hoisted(() => ({
  listFinanceCategories: vi.fn(),
  listCashAccounts: vi.fn(),
  suggestDescriptions: vi.fn(),
  createEntry: vi.fn(),
  createRecurrence: vi.fn(),
}));
const toast = vi.hoisted(() => vi.fn());
vi.mock("../api", async (original) => ({ ...(await original<object>()), financeApi: api }));
vi.mock("@/shared/company/api", () => ({ companyApi: { getCompanySettings: async () => ({ defaultMonthlyInterestPercent: 1, defaultLatePenaltyPercent: 2 }) } }));
vi.mock("@/shared/format/shop-day", async (original) => ({ ...(await original<object>()), shopToday: () => "2026-03-15" }));
vi.mock("@/features/billing", async (original) => ({
  ...(await original<object>()),
  billingApi: { getBillingReadiness: async () => ({ ready: true, items: [] }), getBillingAccount: async () => null },
}));
const customer = vi.hoisted(() => ({
  id: "cust-1", name: "João da Silva", document: "12345678909", phone: "11987654321",
  address: { street: "Rua A", number: "1", neighborhood: "Centro", city: "São Paulo", state: "SP", zipCode: "01001000" },
}));
vi.mock("@/features/customers/api", async (original) => {
  const actual = await original<typeof import("@/features/customers/api")>();
  return { ...actual, customersApi: { ...actual.customersApi, searchCustomers: async () => [customer], getCustomer: async () => customer } };
});
vi.mock("@/shared/session", async (original) => ({ ...(await original<object>()), useAuth: () => ({ user: { storeId: "store-1" }, isAdminOrManager: true }) }));
vi.mock("@/shared/store-context", async (original) => ({ ...(await original<object>()), useToast: () => toast, useFeatures: () => ({ hasFeature: () => true }) }));

const { FinanceEntryDialog } = await import("./FinanceEntryDialog");

const CATEGORIES: FinanceCategory[] = [
  { id: "c-svc", name: "Serviços", direction: "in", parentId: "g", active: true },
  { id: "c-old", name: "Antiga", direction: "in", parentId: "g", active: false },
];
const ACCOUNTS: CashAccount[] = [
  { id: "acc-old", name: "Conta encerrada", active: false, systemKey: null },
  { id: "acc-caixa", name: "Caixa da loja", active: true, systemKey: "caixa" },
  { id: "acc-banco", name: "Banco", active: true, systemKey: null },
];

beforeEach(() => {
  window.localStorage.clear();
  api.listFinanceCategories.mockResolvedValue(CATEGORIES);
  api.listCashAccounts.mockResolvedValue(ACCOUNTS);
  api.suggestDescriptions.mockResolvedValue([]);
  api.createEntry.mockResolvedValue({ id: "tit-9" });
});
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

function renderDialog(props: Partial<React.ComponentProps<typeof FinanceEntryDialog>> = {}) {
  const handlers = { onClose: vi.fn(), onSaved: vi.fn(), onReviewBoletos: vi.fn() };
  const view = render(<FinanceEntryDialog open direction="in" {...handlers} {...props} />);
  return { ...handlers, rerender: (next: Partial<React.ComponentProps<typeof FinanceEntryDialog>>) => view.rerender(<FinanceEntryDialog open direction="in" {...handlers} {...props} {...next} />) };
}

const dialog = () => document.querySelector('[role="dialog"]') as HTMLElement;
const type = (label: string, text: string) => fireEvent.change(within(dialog()).getByLabelText(label), { target: { value: text } });
async function chooseCategory(name: string) {
  fireEvent.focus(within(dialog()).getByLabelText("Categoria"));
  fireEvent.mouseDown(await within(dialog()).findByText(name, { selector: '[role="option"]' }));
}
const button = (label: string | RegExp) => within(dialog()).getByText(label, { selector: "button" });
const radio = (label: string | RegExp) => within(dialog()).getByText(label, { selector: '[role="radio"], [role="radio"] *' }).closest('[role="radio"]') as HTMLElement;
const save = () => fireEvent.click(button(T.save));

describe("FinanceEntryDialog", () => {
  it("offers neither inactive accounts nor inactive categories, and preselects the first active account", async () => {
    renderDialog();
    const account = (await within(dialog()).findByLabelText(T.account)) as HTMLSelectElement;
    await waitFor(() => expect(account.value).toBe("acc-caixa"));
    expect(within(account).queryByText("Conta encerrada")).toBeNull();
    fireEvent.focus(within(dialog()).getByLabelText("Categoria"));
    expect(await within(dialog()).findByText("Serviços", { selector: '[role="option"]' })).toBeTruthy();
    expect(within(dialog()).queryByText("Antiga")).toBeNull();
  });

  it("after a lost answer keeps the key, also for a corrected amount, until the server says the first may be saved", async () => {
    api.createEntry
      .mockRejectedValueOnce(new NetworkError("perdida"))
      .mockRejectedValueOnce(new NetworkError("perdida"))
      .mockRejectedValueOnce(new ApiError(422, KEY_USED_WITH_OTHER_DATA));
    const { onSaved } = renderDialog();
    await within(dialog()).findByLabelText(T.account);
    type(T.amount, "50");
    await chooseCategory("Serviços");
    save();
    await within(dialog()).findByText(E.saveUnknown, { selector: '[role="alert"]' });
    save();
    await waitFor(() => expect(api.createEntry).toHaveBeenCalledTimes(2));
    await waitFor(() => expect(button(T.save)).toHaveProperty("disabled", false));
    // A corrected amount after an unknown outcome goes under the same key: never a second entry.
    type(T.amount, "60");
    save();
    await within(dialog()).findByText(E.savedBefore, { selector: '[role="alert"]' });
    // Told that the first may be on record, the person saves on purpose: a new entry, a new key.
    save();
    await waitFor(() => expect(onSaved).toHaveBeenCalled());
    const [first, retry, corrected, fresh] = api.createEntry.mock.calls.map(([body]) => body);
    expect(first.idempotencyKey).toMatch(/^entry-\d+-[0-9a-z]+$/);
    expect([retry.idempotencyKey, corrected.idempotencyKey]).toEqual([first.idempotencyKey, first.idempotencyKey]);
    expect(fresh.idempotencyKey).not.toBe(first.idempotencyKey);
    expect([first.amount, corrected.amount, fresh.amount, fresh.cashAccountId, fresh.paidNow]).toEqual([50, 60, 60, "acc-caixa", true]);
  });

  it("a refusal lets the key go, so the corrected entry is a new write", async () => {
    api.createEntry.mockRejectedValueOnce(new ApiError(422, "Mês fechado."));
    const { onSaved } = renderDialog();
    await within(dialog()).findByLabelText(T.account);
    type(T.amount, "50");
    await chooseCategory("Serviços");
    save();
    await within(dialog()).findByText("Mês fechado.", { selector: '[role="alert"]' });
    type(T.amount, "60");
    save();
    await waitFor(() => expect(onSaved).toHaveBeenCalled());
    const [refused, corrected] = api.createEntry.mock.calls.map(([body]) => body);
    expect(corrected.idempotencyKey).not.toBe(refused.idempotencyKey);
  });

  it("switching to Repetir and back keeps the typed interest and penalty", async () => {
    renderDialog();
    await within(dialog()).findByLabelText(T.account);
    fireEvent.click(radio(T.open));
    await waitFor(() => expect((within(dialog()).getByLabelText(T.interest) as HTMLInputElement).value).toBe("1"));
    type(T.interest, "3,5");
    type(T.penalty, "");
    fireEvent.click(radio("Repetir"));
    await waitFor(() => expect(within(dialog()).getByLabelText(T.interest)).toBeTruthy());
    fireEvent.click(radio("Só esta vez"));
    // Back from Repetir the billing checks are asked again; once they have answered, the typed
    // rates are still there (the store's defaults were not loaded over them).
    await waitFor(() => expect((radio(T.boleto) as HTMLButtonElement).disabled).toBe(false));
    expect((within(dialog()).getByLabelText(T.interest) as HTMLInputElement).value).toBe("3,5");
    expect((within(dialog()).getByLabelText(T.penalty) as HTMLInputElement).value).toBe("");
  });

  it.each([
    ["1,2,3", "Informe o valor em números, como 1.234,56."],
    ["1e15", "Informe o valor em números, como 1.234,56."],
    ["-5", "O valor não pode ser negativo."],
  ])("keeps the amount %j as typed, says why under it and does not save", async (typed, message) => {
    renderDialog();
    await within(dialog()).findByLabelText(T.account);
    type(T.amount, typed);
    const field = within(dialog()).getByLabelText(T.amount) as HTMLInputElement;
    expect(field.value).toBe(typed);
    expect(document.getElementById(field.getAttribute("aria-describedby")!)!.textContent).toBe(message);
    await chooseCategory("Serviços");
    save();
    await within(dialog()).findByText(E.amount, { selector: '[role="alert"]' });
    expect(api.createEntry).not.toHaveBeenCalled();
  });

  it("says the back-end's reason when it refuses the entry, and keeps the paid day within today", async () => {
    api.createEntry.mockRejectedValueOnce(new ApiError(409, "Mês já fechado não aceita data dentro dele."));
    renderDialog();
    await within(dialog()).findByLabelText(T.account);
    type(T.amount, "50");
    await chooseCategory("Serviços");
    fireEvent.click(within(dialog()).getByText(/^Data do lançamento:/));
    const competence = within(dialog()).getByLabelText(T.competence);
    expect([competence.getAttribute("min"), competence.getAttribute("max")]).toEqual(["2021-03-15", "2026-03-15"]);
    type(T.competence, "2026-02-10");
    save();
    await within(dialog()).findByText("Mês já fechado não aceita data dentro dele.", { selector: '[role="alert"]' });
    expect(api.createEntry.mock.calls[0]![0]).toMatchObject({ date: "2026-02-10", paidNow: true });
  });

  it("sends no method left over from paying now once the entry is left open, with the store's rates", async () => {
    renderDialog();
    await within(dialog()).findByLabelText(T.account);
    type(T.amount, "80");
    await chooseCategory("Serviços");
    fireEvent.click(radio("Pix"));
    fireEvent.click(radio(T.open));
    await waitFor(() => expect((within(dialog()).getByLabelText(T.interest) as HTMLInputElement).value).toBe("1"));
    save();
    await waitFor(() => expect(api.createEntry).toHaveBeenCalledTimes(1));
    const body = api.createEntry.mock.calls[0]![0];
    expect(body).toMatchObject({ paidNow: false, dueDate: "2026-03-15", monthlyInterestPercent: 1, latePenaltyPercent: 2 });
    expect(body).not.toHaveProperty("method");
    expect(body).not.toHaveProperty("cashAccountId");
  });

  it("refuses a cleared competence date instead of sending it", async () => {
    renderDialog();
    await within(dialog()).findByLabelText(T.account);
    type(T.amount, "80");
    await chooseCategory("Serviços");
    fireEvent.click(button(/Data do lançamento: hoje/));
    type(T.competence, "");
    save();
    await within(dialog()).findByText(E.competenceDate, { selector: '[role="alert"]' });
    expect(api.createEntry).not.toHaveBeenCalled();
  });

  it("in boleto mode saves and hands the new title to the review, and remembers the choice", async () => {
    const { onReviewBoletos, onClose } = renderDialog();
    await within(dialog()).findByLabelText(T.account);
    type(T.amount, "120");
    await chooseCategory("Serviços");
    const boleto = radio(T.boleto);
    await waitFor(() => expect(boleto.getAttribute("aria-disabled") ?? (boleto as HTMLButtonElement).disabled.toString()).not.toBe("true"));
    fireEvent.click(boleto);
    expect(within(dialog()).queryByText(T.saveAndNext)).toBeNull();
    // Without a customer the boleto cannot leave.
    fireEvent.click(button(T.saveAndReview));
    await within(dialog()).findByText(E.boletoCheck, { selector: '[role="alert"]' });
    expect(api.createEntry).not.toHaveBeenCalled();
    expect(onReviewBoletos).not.toHaveBeenCalled();
    expect(window.localStorage.getItem("entry-receipt:store-1:in")).toBeNull();

    type("Cliente", "Jo");
    const chosen = (await within(dialog()).findByText("João da Silva")).closest("button")!;
    // Saved the moment the record shows complete: the save judges by what the screen says.
    const saved = actOnSight(() => within(dialog()).queryByText(/Cadastro do cliente completo/), () => fireEvent.click(button(T.saveAndReview)));
    fireEvent.click(chosen);
    await saved;
    await waitFor(() => expect([dialog().querySelector('[role="alert"]')?.textContent, onReviewBoletos.mock.calls]).toEqual([undefined, [["tit-9"]]]));
    expect(api.createEntry.mock.calls[0]![0]).toMatchObject({ partyType: "customer", partyId: "cust-1", paidNow: false, dueDate: "2026-03-15" });
    expect(onClose).toHaveBeenCalled();
    expect(window.localStorage.getItem("entry-receipt:store-1:in")).toBe("boleto");
  });
});
