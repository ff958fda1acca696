// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "@/shared/api";
import type { AccountantPackagePreview, AccountantSettings } from "../records";
import { ACCOUNTANT_TEXTS as T } from "../texts";

const api = vi.hoisted(() => ({
  getAccountant: vi.fn(),
  saveAccountant: vi.fn(),
  previewAccountantPackage: vi.fn(),
  downloadAccountantPackage: vi.fn(),
  sendAccountantPackage: vi.fn(),
  listAccountantPackages: vi.fn(),
}));
const toast = vi.hoisted(() => vi.fn());
vi.mock("../api", async (original) => ({ ...(await original<object>()), accountantApi: api }));
vi.mock("@/shared/store-context", async (original) => ({ ...(await original<object>()), useToast: () => toast }));
vi.mock("@/shared/format/shop-day", async (original) => ({ ...(await original<object>()), shopToday: () => "2026-03-15" }));

const { AccountantPage } = await import("./AccountantPage");

const MARTA: AccountantSettings = {
  id: "a1", name: "Marta Lima", email: "marta@contabil.test", office: null, linkValidityDays: 10, autoSendEnabled: true, autoSendDay: 5, autoSendStatus: null, autoSendMessage: null,
};
const preview = (fields: Partial<AccountantPackagePreview> = {}): AccountantPackagePreview => ({
  counts: { nfceAuthorized: 2, nfceCancelled: 0, nfseAuthorized: 0, nfseCancelled: 0, events: 0, closingIncluded: true }, closingExclusion: null, pendingDocuments: [], ...fields,
});
const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const button = (name: string) => screen.getByRole("button", { name }) as HTMLButtonElement;

beforeEach(() => {
  api.getAccountant.mockResolvedValue({ accountant: MARTA });
  api.listAccountantPackages.mockResolvedValue([]);
  api.previewAccountantPackage.mockResolvedValue(preview());
});
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

describe("AccountantPage", () => {
  it("without an accountant: sending is off with its hint, the form starts at 30 days and day 5, and last month is previewed", async () => {
    api.getAccountant.mockResolvedValue({ accountant: null });
    api.previewAccountantPackage.mockResolvedValue(preview({
      closingExclusion: "period_not_closed",
      counts: { ...preview().counts, closingIncluded: false },
      pendingDocuments: Array.from({ length: 12 }, (_, index) => ({ kind: "NFC-e", number: 200 + index, series: 1, issuedAt: "2026-02-10T13:00:00.000Z", amount: 10 })),
    }));
    render(<AccountantPage />);
    await screen.findByText(T.noneSent);
    expect(api.previewAccountantPackage).toHaveBeenCalledWith("2026-02");
    expect(button(T.send).disabled).toBe(true);
    expect(screen.getByText(T.sendHint)).toBeTruthy();
    expect([field(T.linkValidityDays).value, field(T.autoSendDay).value, field(T.name).value]).toEqual(["30", "5", ""]);
    await screen.findByText("12 nota(s) pendente(s) neste mês");
    expect(screen.getByText("0 NFS-e autorizada(s)")).toBeTruthy();
    expect(screen.queryByText("Fechamento financeiro do mês")).toBeNull();
    expect(screen.getByText(T.closingExcluded.period_not_closed)).toBeTruthy();
    expect(screen.getAllByText(/^NFC-e 2\d\d \(série 1\)/)).toHaveLength(10);
  });

  it("sends the link: the date is prefilled and bounded, the back-end's link is shown as answered and the list read again", async () => {
    api.sendAccountantPackage.mockRejectedValueOnce(new ApiError(422, "O link vale no máximo 90 dias."));
    api.sendAccountantPackage.mockResolvedValue({ url: "https://site.loja.test/pacote-contador/?t=abc" });
    render(<AccountantPage />);
    await screen.findByText("Fechamento financeiro do mês");
    await waitFor(() => expect(button(T.send).disabled).toBe(false));
    await userEvent.click(button(T.send));
    const dialog = screen.getByRole("dialog", { name: T.dialogTitle });
    expect(dialog.textContent).toContain("Marta Lima (marta@contabil.test) recebe um link para baixar o pacote de fevereiro de 2026.");
    const date = within(dialog).getByLabelText(T.linkUntil) as HTMLInputElement;
    expect([date.value, date.min, date.max]).toEqual(["2026-03-25", "2026-03-15", "2026-06-13"]);
    fireEvent.change(date, { target: { value: "2026-06-14" } });
    expect((within(dialog).getByRole("button", { name: T.sendLink }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.change(date, { target: { value: "2026-06-13" } });
    await userEvent.click(within(dialog).getByRole("button", { name: T.sendLink }));
    expect((await within(dialog).findByRole("alert")).textContent).toBe("O link vale no máximo 90 dias.");
    await userEvent.click(within(dialog).getByRole("button", { name: T.sendLink }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(api.sendAccountantPackage).toHaveBeenLastCalledWith("2026-02", "2026-06-13", expect.any(String));
    expect(toast).toHaveBeenCalledWith("Link enviado a marta@contabil.test.");
    expect(screen.getByText("https://site.loja.test/pacote-contador/?t=abc")).toBeTruthy();
    await waitFor(() => expect(api.listAccountantPackages).toHaveBeenCalledTimes(2));
  });

  it("a server failure while sending gets the general text, and the retry, also from the dialog opened again, goes under the first key", async () => {
    api.sendAccountantPackage.mockRejectedValue(new ApiError(502, "Bad gateway"));
    render(<AccountantPage />);
    await waitFor(() => expect(button(T.send).disabled).toBe(false));
    await userEvent.click(button(T.send));
    await userEvent.click(screen.getByRole("button", { name: T.sendLink }));
    expect((await within(screen.getByRole("dialog")).findByRole("alert")).textContent).toBe(T.sendFailed);
    await userEvent.click(screen.getByRole("button", { name: T.cancel }));
    await userEvent.click(button(T.send));
    await userEvent.click(screen.getByRole("button", { name: T.sendLink }));
    await waitFor(() => expect(api.sendAccountantPackage).toHaveBeenCalledTimes(2));
    const [first, second] = api.sendAccountantPackage.mock.calls as unknown as [string, string, string][];
    expect(second![2]).toBe(first![2]);
  });

  it("saves the accountant trimmed with a blank office as null, and a failed save says so and keeps the form", async () => {
    api.getAccountant.mockResolvedValue({ accountant: null });
    api.saveAccountant.mockRejectedValueOnce(new ApiError(500, ""));
    api.saveAccountant.mockResolvedValue({ ...MARTA, id: "a2" });
    render(<AccountantPage />);
    await screen.findByText(T.noneSent);
    await userEvent.type(field(T.name), "  Marta Lima ");
    await userEvent.type(field(T.email), "marta@contabil.test");
    await userEvent.type(field(T.office), "   ");
    await userEvent.click(button(T.save));
    expect((await screen.findByText(T.saveFailed)).getAttribute("role")).toBe("alert");
    expect(field(T.name).value).toBe("  Marta Lima ");
    expect(toast).not.toHaveBeenCalled();
    await userEvent.click(button(T.save));
    await waitFor(() => expect(toast).toHaveBeenCalledWith(T.saved));
    expect(api.saveAccountant).toHaveBeenLastCalledWith({ name: "Marta Lima", email: "marta@contabil.test", office: null, linkValidityDays: 30, autoSendEnabled: false, autoSendDay: 5 });
    await waitFor(() => expect(button(T.send).disabled).toBe(false));
    expect(screen.queryByText(T.saveFailed)).toBeNull();
  });

  it("drops the preview of a month no longer selected", async () => {
    let answerFebruary!: (value: AccountantPackagePreview) => void;
    api.previewAccountantPackage.mockImplementation((month: string) =>
      month === "2026-02" ? new Promise((resolve) => (answerFebruary = resolve)) : Promise.resolve(preview({ counts: { ...preview().counts, nfceAuthorized: 7 } })),
    );
    render(<AccountantPage />);
    await waitFor(() => expect(answerFebruary).toBeTypeOf("function"));
    await userEvent.click(screen.getByRole("button", { name: "Mês anterior" }));
    await screen.findByText("7 NFC-e autorizada(s)");
    await act(async () => answerFebruary(preview({ counts: { ...preview().counts, nfceAuthorized: 1 } })));
    expect(screen.getByText("7 NFC-e autorizada(s)")).toBeTruthy();
    expect(screen.queryByText("1 NFC-e autorizada(s)")).toBeNull();
  });

  it("warns of a held-back automatic sending; a failed preview keeps the other cards and retries", async () => {
    api.getAccountant.mockResolvedValue({ accountant: { ...MARTA, autoSendStatus: "blocked", autoSendMessage: "2 notas pendentes em fevereiro" } });
    api.previewAccountantPackage.mockRejectedValueOnce(new Error("down"));
    render(<AccountantPage />);
    const warning = await screen.findByRole("status");
    expect(warning.textContent).toBe("Envio automático retido. 2 notas pendentes em fevereiro. Resolva as pendências e ele sai sozinho na próxima verificação, ou envie abaixo.");
    const alert = await screen.findByRole("alert");
    expect(alert.textContent).toContain("a prévia do pacote");
    expect(screen.getByText(T.formTitle)).toBeTruthy();
    await userEvent.click(within(alert).getByRole("button"));
    await screen.findByText("2 NFC-e autorizada(s)");
  });
});
