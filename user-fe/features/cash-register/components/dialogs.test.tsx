// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, test, vi } from "vitest";
import type { RegisterSource } from "@/shared/offline";
import { ApiError, NetworkError } from "@/shared/api";
import { CASH_TEXTS } from "../texts";
import { CashMovementDialog } from "./CashMovementDialog";
import { CloseCashRegisterDialog } from "./CloseCashRegisterDialog";
import { OpenCashRegisterDialog } from "./OpenCashRegisterDialog";

function fakeRegister(overrides: Partial<RegisterSource> = {}): RegisterSource {
  const answer = { id: "s-1", number: 12, queued: false };
  return {
    local: false,
    current: vi.fn(),
    open: vi.fn().mockResolvedValue(answer),
    movement: vi.fn().mockResolvedValue(answer),
    close: vi.fn().mockResolvedValue(answer),
    ...overrides,
  } as RegisterSource;
}

afterEach(cleanup);

describe("OpenCashRegisterDialog", () => {
  test.each([
    [null, "", CASH_TEXTS.firstSession],
    [150, "150,00", "Sugerido pelo último fechamento: R$ 150,00."],
  ])("suggestion %s starts the change at %j with its hint", (suggested, shown, hint) => {
    render(<OpenCashRegisterDialog open onClose={() => {}} register={fakeRegister()} suggestedOpeningChange={suggested} onOpened={() => {}} />);
    expect((screen.getByLabelText(CASH_TEXTS.openingChange) as HTMLInputElement).value).toBe(shown);
    expect(screen.getByText(hint.replace(/\u00a0/g, " "), { normalizer: (text) => text.replace(/\u00a0/g, " ") })).toBeTruthy();
  });

  test("sends the change and the trimmed shift; a refusal stays in the dialog", async () => {
    const register = fakeRegister({ open: vi.fn().mockRejectedValueOnce(new ApiError(409, "Já existe um caixa aberto.")).mockResolvedValue({ id: "s", number: 3, queued: false }) });
    const onOpened = vi.fn();
    render(<OpenCashRegisterDialog open onClose={() => {}} register={register} suggestedOpeningChange={null} onOpened={onOpened} />);
    await userEvent.type(screen.getByLabelText(CASH_TEXTS.openingChange), "80");
    await userEvent.type(screen.getByLabelText(CASH_TEXTS.shift), "  manhã ");
    await userEvent.click(screen.getByRole("button", { name: CASH_TEXTS.open }));
    expect(await screen.findByText("Já existe um caixa aberto.")).toBeTruthy();
    await userEvent.click(screen.getByRole("button", { name: CASH_TEXTS.open }));
    await waitFor(() => expect(onOpened).toHaveBeenCalledWith({ id: "s", number: 3, queued: false }));
    expect(register.open).toHaveBeenLastCalledWith({ openingChange: 80, shift: "manhã" });
  });
});

describe("CashMovementDialog", () => {
  test("zero and a sangria without reason are refused before anything is sent", async () => {
    const register = fakeRegister();
    render(<CashMovementDialog open kind="sangria" sessionId="s-1" register={register} onClose={() => {}} onDone={() => {}} />);
    await userEvent.click(screen.getByRole("button", { name: "Lançar sangria" }));
    expect(screen.getByText(CASH_TEXTS.amountRequired)).toBeTruthy();
    await userEvent.type(screen.getByLabelText(CASH_TEXTS.amount), "50");
    await userEvent.click(screen.getByRole("button", { name: "Lançar sangria" }));
    expect(screen.getByText(CASH_TEXTS.reasonRequired)).toBeTruthy();
    expect(register.movement).not.toHaveBeenCalled();
  });

  test("a retry without edits sends the same key; an edit of the amount makes a new one", async () => {
    const movement = vi.fn().mockRejectedValue(new NetworkError(new TypeError("fetch failed")));
    render(<CashMovementDialog open kind="suprimento" sessionId="s-1" register={fakeRegister({ movement })} onClose={() => {}} onDone={() => {}} />);
    await userEvent.type(screen.getByLabelText(CASH_TEXTS.amount), "20");
    const submit = screen.getByRole("button", { name: "Lançar suprimento" });
    await userEvent.click(submit);
    await screen.findByText(/Não foi possível lançar a suprimento/);
    await userEvent.click(submit);
    await waitFor(() => expect(movement).toHaveBeenCalledTimes(2));
    fireEvent.change(screen.getByLabelText(CASH_TEXTS.amount), { target: { value: "25" } });
    await userEvent.click(submit);
    await waitFor(() => expect(movement).toHaveBeenCalledTimes(3));
    const keys = movement.mock.calls.map((call) => call[1].idempotencyKey);
    expect(keys[1]).toBe(keys[0]);
    expect(keys[2]).not.toBe(keys[0]);
    expect(movement.mock.calls[0]).toEqual(["s-1", { kind: "suprimento", amount: 20, idempotencyKey: keys[0] }]);
  });
});

describe("CashMovementDialog across openings", () => {
  test("after a lost answer the same movement from the reopened dialog keeps its key, and the page is asked to read again", async () => {
    const movement = vi.fn().mockRejectedValueOnce(new NetworkError(new TypeError("fetch failed"))).mockResolvedValue({ queued: false });
    const onUncertain = vi.fn();
    const onDone = vi.fn();
    const dialog = (open: boolean) => (
      <CashMovementDialog open={open} kind="suprimento" sessionId="s-1" register={fakeRegister({ movement })} onClose={() => {}} onDone={onDone} onUncertain={onUncertain} />
    );
    const { rerender } = render(dialog(true));
    await userEvent.type(screen.getByLabelText(CASH_TEXTS.amount), "20");
    await userEvent.click(screen.getByRole("button", { name: "Lançar suprimento" }));
    await screen.findByText(/Não foi possível lançar a suprimento/);
    expect(onUncertain).toHaveBeenCalledTimes(1);
    rerender(dialog(false));
    rerender(dialog(true));
    await userEvent.type(screen.getByLabelText(CASH_TEXTS.amount), "20");
    await userEvent.click(screen.getByRole("button", { name: "Lançar suprimento" }));
    await waitFor(() => expect(onDone).toHaveBeenCalled());
    const keys = movement.mock.calls.map((call) => call[1].idempotencyKey);
    expect(keys).toHaveLength(2);
    expect(keys[1]).toBe(keys[0]);
  });
});

describe("CloseCashRegisterDialog", () => {
  const lines = [
    { method: "credito", sales: 30, expected: 30, counted: null, difference: null },
    { method: "pix", sales: 80, expected: 80, counted: null, difference: null },
  ];

  test("rows with something expected come first; only the methods counted are sent", async () => {
    const register = fakeRegister();
    render(
      <CloseCashRegisterDialog open session={{ id: "s-12", number: 12, openingChange: 100 }} lines={lines} register={register} onClose={() => {}} onClosed={() => {}} />,
    );
    expect(screen.getByRole("heading", { name: "Fechar caixa 12" })).toBeTruthy();
    const inputs = screen.getAllByLabelText(/^Informado em /).map((input) => input.getAttribute("aria-label"));
    expect(inputs).toEqual(["Informado em Pix", "Informado em Crédito", "Informado em Dinheiro", "Informado em Débito", "Informado em Crédito parcelado"]);
    await userEvent.type(screen.getByLabelText("Informado em Dinheiro"), "150");
    await userEvent.click(screen.getByRole("button", { name: CASH_TEXTS.confirmClose }));
    await waitFor(() =>
      expect(register.close).toHaveBeenCalledWith("s-12", { counts: [{ method: "dinheiro", countedAmount: 150 }], closingChange: 100 }),
    );
  });
});

describe("useCounterCashRegister", () => {
  test("the forced opening shows by itself, not again once the register is open, and again after a refused sale", async () => {
    const { renderHook, act } = await import("@testing-library/react");
    const { useCounterCashRegister } = await import("../hooks/useCounterCashRegister");
    let session: unknown = null;
    const register = fakeRegister({
      current: vi.fn(async () => ({ requireOpenCashRegister: true, cashRegisterPerUser: false, session, suggestedOpeningChange: null }) as never),
    });
    const { result } = renderHook(() => useCounterCashRegister({ register, canOperate: true, canView: true, outboxEmpty: true, notify: () => {} }));
    await waitFor(() => expect(result.current.dialog).toEqual({ kind: "open", forced: true }));
    session = { id: "s-1", number: 1 };
    act(() => result.current.opened({ id: "s-1", number: 1, queued: false }));
    await waitFor(() => expect(result.current.current?.session).toEqual({ id: "s-1", number: 1 }));
    expect(result.current.dialog).toEqual({ kind: "none" });

    session = null;
    act(() => result.current.dismiss());
    act(() => result.current.afterRefusedSale());
    await waitFor(() => expect(result.current.dialog).toEqual({ kind: "open", forced: true }));
    act(() => result.current.dismiss());
    // Every read of the register the hook began has answered and its updates are drawn: nothing is
    // left that could bring the dialog back.
    await act(() => Promise.allSettled(vi.mocked(register.current).mock.results.map((read) => read.value)));
    expect(result.current.dialog).toEqual({ kind: "none" });
  });
});
