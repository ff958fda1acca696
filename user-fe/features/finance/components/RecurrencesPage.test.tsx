// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Recurrence } from "../records";
import { EDIT_RECURRENCE_TEXTS as E, RECURRENCE_TEXTS as T } from "../recurrence-texts";

const nav = vi.hoisted(() => ({ address: "", replace: vi.fn(), push: vi.fn() }));
vi.mock("next/navigation", () => ({
  useRouter: () => ({ push: nav.push, replace: nav.replace }),
  usePathname: () => "/financeiro/recorrentes",
  useSearchParams: () => new URLSearchParams(nav.address),
}));
vi.mock("next/link", () => ({ default: ({ href, children, ...props }: { href: string; children: React.ReactNode }) => <a href={href} {...props}>{children}</a> }));
const api = vi.hoisted(() => ({
  listRecurrences: vi.fn(),
  updateRecurrence: vi.fn(),
  pauseRecurrence: vi.fn(),
  resumeRecurrence: vi.fn(),
  endRecurrence: vi.fn(),
  listFinanceCategories: vi.fn(),
}));
const toast = vi.hoisted(() => vi.fn());
vi.mock("../api", async (original) => ({ ...(await original<object>()), financeApi: api }));
vi.mock("@/shared/store-context", async (original) => ({ ...(await original<object>()), useToast: () => toast }));
vi.mock("./FinanceEntryDialog", () => ({ FinanceEntryDialog: () => null }));

const { RecurrencesPage } = await import("./RecurrencesPage");

const rent: Recurrence = {
  id: "rec/1", direction: "payable", description: "Aluguel", partyName: "Imobiliária Sol", categoryId: "c-rent", frequency: "monthly", amount: 1500,
  dueDay: 10, nextOccurrence: "2026-04-10", occurrences: null, endDate: null, status: "active",
};

beforeEach(() => {
  nav.address = "";
  api.listRecurrences.mockResolvedValue({ data: [rent], total: 1 });
  api.listFinanceCategories.mockResolvedValue([{ id: "c-rent", name: "Aluguel", direction: "out", parentId: "g", active: true }, { id: "c-energy", name: "Energia", direction: "out", parentId: "g", active: true }]);
  for (const call of [api.updateRecurrence, api.pauseRecurrence, api.resumeRecurrence, api.endRecurrence]) call.mockResolvedValue(null);
});
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

const row = async () => (await screen.findAllByText("Mensal · dia 10"))[0]!.closest("tr")!;

describe("RecurrencesPage", () => {
  it("lists with no direction by default and the chip's direction otherwise", async () => {
    render(<RecurrencesPage />);
    const line = await row();
    expect(line.textContent).toContain("Imobiliária Sol");
    expect(line.textContent).toContain("10/04/2026");
    expect(line.textContent).toMatch(/−1\.500,00/);
    expect(api.listRecurrences).toHaveBeenCalledWith({ direction: undefined, page: 1, perPage: 20 });
    cleanup();
    nav.address = "chip=A+pagar";
    render(<RecurrencesPage />);
    await row();
    expect(api.listRecurrences).toHaveBeenLastCalledWith({ direction: "payable", page: 1, perPage: 20 });
  });

  it("pauses, and a failure says so above the table", async () => {
    render(<RecurrencesPage />);
    fireEvent.click(within(await row()).getByRole("button", { name: T.pause }));
    await waitFor(() => expect(toast).toHaveBeenCalledWith(T.paused));
    expect(api.pauseRecurrence).toHaveBeenCalledWith("rec/1");
    api.pauseRecurrence.mockRejectedValueOnce(new Error("down"));
    fireEvent.click(within(await row()).getByRole("button", { name: T.pause }));
    expect(await screen.findByRole("alert")).toHaveProperty("textContent", T.actionFailed);
  });

  it("ends only after the confirmation, which stays open on a failure", async () => {
    render(<RecurrencesPage />);
    fireEvent.click(within(await row()).getByRole("button", { name: T.end }));
    const confirm = await screen.findByRole("alertdialog");
    expect(confirm.textContent).toContain("Aluguel" + T.endMessage);
    api.endRecurrence.mockRejectedValueOnce(new Error("down"));
    fireEvent.click(within(confirm).getByRole("button", { name: T.end }));
    await within(confirm).findByText(T.actionFailed);
    fireEvent.click(within(confirm).getByRole("button", { name: T.end }));
    await waitFor(() => expect(toast).toHaveBeenCalledWith(T.ended));
    await waitFor(() => expect(screen.queryByRole("alertdialog")).toBeNull());
  });

  it("edits: 1.250,00 sends 1250, an empty description keeps the old one", async () => {
    render(<RecurrencesPage />);
    fireEvent.click(within(await row()).getByRole("button", { name: T.edit }));
    const dialog = await screen.findByRole("dialog");
    const amount = within(dialog).getByLabelText(E.amount) as HTMLInputElement;
    expect(amount.value).toBe("1.500,00");
    fireEvent.change(amount, { target: { value: "1.250,00" } });
    fireEvent.change(within(dialog).getByLabelText(E.description), { target: { value: " " } });
    fireEvent.click(await within(dialog).findByRole("button", { name: "Energia" }));
    fireEvent.click(within(dialog).getByRole("button", { name: E.save }));
    await waitFor(() => expect(api.updateRecurrence).toHaveBeenCalledWith("rec/1", { amount: 1250, description: "Aluguel", categoryId: "c-energy" }));
    expect(toast).toHaveBeenCalledWith(E.saved);
  });
});
