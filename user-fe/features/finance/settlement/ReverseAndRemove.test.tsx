// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiError, apiErrorMessage, NetworkError } from "@/shared/api";
import type { FinanceInstallment, Settlement, TitleRemoval } from "../records";
import { REMOVE_TEXTS as RM, REVERSE_TEXTS as RV } from "./texts";

const api = vi.hoisted(() => ({ getTitle: vi.fn(), reverseSettlement: vi.fn(), getTitleRemoval: vi.fn(), cancelTitle: vi.fn(), deleteTitle: vi.fn() }));
vi.mock("../api", async (original) => ({ ...(await original<object>()), financeApi: api }));

const { ToastProvider } = await import("@/shared/store-context");
const { ReverseSettlementDialog } = await import("./ReverseSettlementDialog");
const { RemoveTitleDialog } = await import("./RemoveTitleDialog");

const row: FinanceInstallment = {
  id: "i2", titleId: "t/1", direction: "receivable", description: "Pedido 12", partyType: "customer", partyId: "c1", partyName: "João", number: 2, installmentCount: 3,
  dueDate: "2026-03-10", amount: 50, paidAmount: 50, dueAmount: 0, status: "settled", overdue: false, cancelReason: null, expectedMethod: null,
  lastSettledAt: "2026-03-12", latePenaltyPercent: null, monthlyInterestPercent: null,
};
const settlement = (id: string, amount: number, fields: Partial<Settlement> = {}): Settlement => ({
  id, kind: "payment", amount, settledAt: "2026-03-12", reversesId: null, reversalReason: null, parentSettlementId: null, ...fields,
});
const text = (value: string | null) => (value ?? "").replace(/\u00a0/g, " ");

function show(element: React.ReactElement) {
  return render(<ToastProvider>{element}</ToastProvider>);
}
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

describe("ReverseSettlementDialog", () => {
  beforeEach(() => {
    api.reverseSettlement.mockResolvedValue(undefined);
  });

  it("offers Estornar only on a main settlement not yet reversed: side entries, reversed ones and reversal records have none", async () => {
    api.getTitle.mockResolvedValue({
      id: "t/1",
      settlements: [
        settlement("s1", 50),
        settlement("s1-fee", -3.49, { parentSettlementId: "s1" }),
        settlement("s0", 50, { settledAt: "2026-03-11" }),
        settlement("r0", -50, { settledAt: "2026-03-12", reversesId: "s0", reversalReason: "baixa em dobro" }),
        settlement("x", 10, { kind: "discount" }),
      ],
    });
    show(<ReverseSettlementDialog installment={row} onClose={() => {}} onChanged={() => {}} />);
    const items = within(await screen.findByRole("list")).getAllByRole("listitem");
    expect(api.getTitle).toHaveBeenCalledWith("t/1");
    expect(items.map((item) => text(item.textContent))).toEqual([
      "R$ 50,00 em 12/03/2026Estornar",
      "R$ 3,49 em 12/03/2026" + RV.sideEntry,
      "R$ 50,00 em 11/03/2026Estornada em 12/03/2026: baixa em dobro" + RV.reversedBadge,
    ]);
    expect(screen.getAllByRole("button", { name: RV.choose })).toHaveLength(1);
    expect(text(screen.getByText(/parcela 2/).textContent)).toBe("João · parcela 2 · R$ 50,00");
  });

  it("asks a reason of at least 3 letters, then reverses the chosen settlement", async () => {
    api.getTitle.mockResolvedValue({ id: "t/1", settlements: [settlement("s1", -50)] });
    const onChanged = vi.fn();
    const onClose = vi.fn();
    show(<ReverseSettlementDialog installment={row} onClose={onClose} onChanged={onChanged} />);
    fireEvent.click(await screen.findByRole("button", { name: RV.choose }));
    fireEvent.change(screen.getByLabelText(RV.reasonLabel), { target: { value: "  ab  " } });
    const confirm = screen.getByRole("button", { name: /^Estornar R\$\s50,00$/ });
    fireEvent.click(confirm);
    expect((await screen.findByRole("alert")).textContent).toBe(RV.shortReason);
    fireEvent.change(screen.getByLabelText(RV.reasonLabel), { target: { value: " baixa por engano " } });
    fireEvent.click(confirm);
    await screen.findByText(RV.done);
    expect(api.reverseSettlement).toHaveBeenCalledWith("s1", "baixa por engano");
    expect(onChanged).toHaveBeenCalledTimes(1);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it.each([
    { name: "the back-end's refusal", failure: () => new ApiError(409, "Mês fechado não aceita estorno."), shown: "Mês fechado não aceita estorno." },
    { name: "no connection", failure: () => new NetworkError(new TypeError("Failed to fetch")), shown: /^Não foi possível estornar\. .+/ },
  ])("a failed reversal shows $name", async ({ failure, shown }) => {
    api.getTitle.mockResolvedValue({ id: "t/1", settlements: [settlement("s1", 50)] });
    api.reverseSettlement.mockRejectedValue(failure());
    show(<ReverseSettlementDialog installment={row} onClose={() => {}} onChanged={() => {}} />);
    fireEvent.click(await screen.findByRole("button", { name: RV.choose }));
    fireEvent.change(screen.getByLabelText(RV.reasonLabel), { target: { value: "engano" } });
    fireEvent.click(screen.getByRole("button", { name: /^Estornar R\$/ }));
    const alert = await screen.findByRole("alert");
    if (typeof shown === "string") expect(alert.textContent).toBe(shown);
    else expect(alert.textContent).toMatch(shown);
  });

  it("a retried reversal refused because the first one went through reads the title again and reports it done", async () => {
    const reversed = [settlement("s1", 50), settlement("s1r", -50, { kind: "reversal", reversesId: "s1", reversalReason: "engano" })];
    api.getTitle.mockResolvedValueOnce({ id: "t/1", settlements: [settlement("s1", 50)] }).mockResolvedValue({ id: "t/1", settlements: reversed });
    api.reverseSettlement.mockRejectedValue(new ApiError(409, "Esta baixa já foi estornada."));
    const onChanged = vi.fn();
    const onClose = vi.fn();
    show(<ReverseSettlementDialog installment={row} onClose={onClose} onChanged={onChanged} />);
    fireEvent.click(await screen.findByRole("button", { name: RV.choose }));
    fireEvent.change(screen.getByLabelText(RV.reasonLabel), { target: { value: "engano" } });
    fireEvent.click(screen.getByRole("button", { name: /^Estornar R\$/ }));
    await screen.findByText(RV.done);
    expect(screen.queryByText("Esta baixa já foi estornada.")).toBeNull();
    expect([onChanged.mock.calls.length, onClose.mock.calls.length]).toEqual([1, 1]);
  });

  it("a title with no settlement says so; a failed load says why", async () => {
    api.getTitle.mockResolvedValueOnce({ id: "t/1", settlements: [] }).mockRejectedValueOnce(new ApiError(500, ""));
    const view = show(<ReverseSettlementDialog installment={row} onClose={() => {}} onChanged={() => {}} />);
    expect(screen.getByText(RV.loading)).toBeTruthy();
    await screen.findByText(RV.none);
    view.rerender(<ToastProvider><ReverseSettlementDialog installment={{ ...row, titleId: "t2" }} onClose={() => {}} onChanged={() => {}} /></ToastProvider>);
    expect((await screen.findByRole("alert")).textContent).toBe(RV.loadFailed);
  });
});

describe("RemoveTitleDialog", () => {
  const removal = (fields: Partial<TitleRemoval>): TitleRemoval => ({ action: "delete", blockers: [], reversals: 0, ...fields });
  beforeEach(() => {
    api.cancelTitle.mockResolvedValue(undefined);
    api.deleteTitle.mockResolvedValue(undefined);
  });

  it("a title without history is deleted without a reason", async () => {
    api.getTitleRemoval.mockResolvedValue(removal({}));
    show(<RemoveTitleDialog installment={row} onClose={() => {}} onChanged={() => {}} />);
    await screen.findByText(RM.deleteExplain);
    expect(screen.queryByLabelText(RM.reasonLabel)).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: RM.deleteTitle }));
    await screen.findByText(RM.deleted);
    expect(api.deleteTitle).toHaveBeenCalledWith("t/1");
    expect(api.cancelTitle).not.toHaveBeenCalled();
  });

  it.each([
    { reversals: 1, tail: " A baixa ativa é estornada antes, com data de hoje." },
    { reversals: 2, tail: " As 2 baixas ativas são estornadas antes, com data de hoje." },
    { reversals: 0, tail: "" },
  ])("a title with history is cancelled with a reason ($reversals active settlements)", async ({ reversals, tail }) => {
    api.getTitleRemoval.mockResolvedValue(removal({ action: "cancel", reversals }));
    show(<RemoveTitleDialog installment={row} onClose={() => {}} onChanged={() => {}} />);
    expect(await screen.findByText(RM.cancelExplain + tail)).toBeTruthy();
    const button = screen.getByRole("button", { name: RM.cancelTitle });
    fireEvent.click(button);
    expect((await screen.findByRole("alert")).textContent).toBe(RM.shortReason);
    fireEvent.change(screen.getByLabelText(RM.reasonLabel), { target: { value: " lançado em dobro " } });
    fireEvent.click(button);
    await screen.findByText(RM.cancelled);
    expect(api.cancelTitle).toHaveBeenCalledWith("t/1", "lançado em dobro");
  });

  it("a blocker shows as a warning with no action; a refusal shows the back-end's words", async () => {
    api.getTitleRemoval.mockResolvedValueOnce(removal({ action: "cancel", blockers: ["Cancele o boleto no banco antes.", "outro"] }));
    const view = show(<RemoveTitleDialog installment={row} onClose={() => {}} onChanged={() => {}} />);
    await screen.findByText("Cancele o boleto no banco antes.");
    expect(screen.queryByText("outro")).toBeNull();
    expect(screen.queryByRole("button", { name: RM.cancelTitle })).toBeNull();
    api.getTitleRemoval.mockResolvedValueOnce(removal({}));
    api.deleteTitle.mockRejectedValueOnce(new ApiError(409, "Este lançamento já teve baixa: cancele em vez de excluir."));
    view.rerender(<ToastProvider><RemoveTitleDialog installment={{ ...row, titleId: "t3" }} onClose={() => {}} onChanged={() => {}} /></ToastProvider>);
    fireEvent.click(await screen.findByRole("button", { name: RM.deleteTitle }));
    expect((await screen.findByRole("alert")).textContent).toBe("Este lançamento já teve baixa: cancele em vez de excluir.");
    await waitFor(() => expect(screen.getByRole("button", { name: RM.deleteTitle })).toBeTruthy());
  });

  // The first try worked but its answer was lost; the dialog reads the title back before it speaks.
  const lost = () => new NetworkError(new TypeError("fetch failed"));
  const notFound = () => new ApiError(404, "Lançamento não encontrado.");
  it.each([
    { case: "a cancel without an answer, found cancelled", action: "cancel", failure: lost(), readBack: () => removal({ action: "cancel", cancelled: true }), worked: true },
    { case: "a retried cancel refused as already cancelled", action: "cancel", failure: new ApiError(409, "Este lançamento já está cancelado."), readBack: () => removal({ action: "cancel", cancelled: true }), worked: true },
    { case: "a cancel after a server failure, found cancelled", action: "cancel", failure: new ApiError(503, "Serviço indisponível."), readBack: () => removal({ action: "cancel", cancelled: true }), worked: true },
    { case: "a cancel without an answer, found still open", action: "cancel", failure: lost(), readBack: () => removal({ action: "cancel", cancelled: false }), worked: false },
    { case: "a cancel without an answer, the back-end saying nothing of it", action: "cancel", failure: lost(), readBack: () => removal({ action: "cancel" }), worked: false },
    { case: "a delete without an answer, the title gone", action: "delete", failure: lost(), readBack: notFound, worked: true },
    { case: "a delete without an answer, the title still there", action: "delete", failure: lost(), readBack: () => removal({}), worked: false },
  ] as const)("$case: closes as done only when it took effect", async ({ action, failure, readBack, worked }) => {
    const onChanged = vi.fn();
    const onClose = vi.fn();
    api.getTitleRemoval.mockResolvedValueOnce(removal({ action }));
    const answer = readBack();
    if (answer instanceof ApiError) api.getTitleRemoval.mockRejectedValueOnce(answer);
    else api.getTitleRemoval.mockResolvedValueOnce(answer);
    (action === "cancel" ? api.cancelTitle : api.deleteTitle).mockRejectedValueOnce(failure);
    show(<RemoveTitleDialog installment={row} onClose={onClose} onChanged={onChanged} />);
    const heading = action === "cancel" ? RM.cancelTitle : RM.deleteTitle;
    await screen.findByRole("button", { name: heading });
    if (action === "cancel") fireEvent.change(screen.getByLabelText(RM.reasonLabel), { target: { value: "lançado em dobro" } });
    fireEvent.click(screen.getByRole("button", { name: heading }));
    if (worked) {
      await screen.findByText(action === "cancel" ? RM.cancelled : RM.deleted);
      expect([onChanged.mock.calls.length, onClose.mock.calls.length]).toEqual([1, 1]);
    } else {
      expect((await screen.findByRole("alert")).textContent).toBe(apiErrorMessage(failure, RM.failed));
      expect(onClose).not.toHaveBeenCalled();
    }
    expect(api.getTitleRemoval).toHaveBeenCalledTimes(2);
  });
});
