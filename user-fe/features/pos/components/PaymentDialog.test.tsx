// @vitest-environment jsdom
import { act, cleanup, render, renderHook, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, test, vi } from "vitest";
import { BOUND_TEXTS } from "@/shared/format";
import { usePaymentForm, type PaymentForm } from "../hooks/usePaymentForm";
import { PAYMENT_TEXTS } from "../texts";
import { PaymentDialog } from "./PaymentDialog";

const noFiscal = { loaded: true, available: false, ready: false, missing: null };
const nbsp = (text: string) => text.replace(/\u00a0/g, " ");

function Harness({ form }: { form: PaymentForm }) {
  return <PaymentDialog open total={100} form={form} fiscal={noFiscal} emitNfce={false} onEmitNfceChange={() => {}} saving={false} onConfirm={() => {}} onClose={() => {}} />;
}

afterEach(cleanup);

describe("PaymentDialog, split payments on 100,00", () => {
  test("Pix 60 then Débito 50 is refused with R$ 40,00 left; Dinheiro 50 gives Troco 10,00 and unlocks the confirm button", async () => {
    const hook = renderHook(() => usePaymentForm());
    const view = render(<Harness form={hook.result.current} />);
    const rerender = () => view.rerender(<Harness form={hook.result.current} />);
    act(() => hook.result.current.chooseTab("multiplos"));
    rerender();
    const confirm = () => screen.getByRole("button", { name: PAYMENT_TEXTS.confirm });

    const add = async (method: string, amount: string) => {
      act(() => hook.result.current.setSplitMethod(method as never));
      act(() => hook.result.current.setSplitAmount(amount));
      rerender();
      await userEvent.click(screen.getByRole("button", { name: PAYMENT_TEXTS.add }));
      rerender();
    };
    await add("pix", "60");
    expect(hook.result.current.splitAmount).toBe("40,00");
    expect((confirm() as HTMLButtonElement).disabled).toBe(true);

    await add("debito", "50");
    expect(nbsp(screen.getByRole("alert").textContent ?? "")).toBe("Débito não gera troco — máximo R$ 40,00.");
    expect(hook.result.current.lines).toHaveLength(1);

    await add("dinheiro", "50");
    expect(screen.queryByRole("alert")).toBeNull();
    expect(nbsp(screen.getByText("Troco").nextSibling?.textContent ?? "")).toBe("R$ 10,00");
    expect((confirm() as HTMLButtonElement).disabled).toBe(false);
    expect(hook.result.current.payments(100)).toEqual([
      { method: "pix", amount: 60 },
      { method: "dinheiro", amount: 50 },
    ]);
  });

  test("cash received and split amounts typed with a point read as the money field reads them", async () => {
    const hook = renderHook(() => usePaymentForm());
    act(() => hook.result.current.chooseTab("dinheiro"));
    act(() => hook.result.current.setReceived("150.5"));
    expect(hook.result.current.cashReceived).toBe(150.5);
    const view = render(<Harness form={hook.result.current} />);
    expect(nbsp(screen.getByText("Troco").nextSibling?.textContent ?? "")).toBe("R$ 50,50");
    view.unmount();

    act(() => hook.result.current.chooseTab("multiplos"));
    act(() => hook.result.current.setSplitAmount("50.5"));
    act(() => hook.result.current.addSplit(100));
    expect(hook.result.current.lines).toEqual([{ method: "dinheiro", amount: 50.5 }]);
    expect(hook.result.current.splitAmount).toBe("49,50");
  });

  test("Enter in the cash received confirms once the cash covers the total, and only then", async () => {
    const onConfirm = vi.fn();
    function Live() {
      const form = usePaymentForm();
      return <PaymentDialog open total={100} form={form} fiscal={noFiscal} emitNfce={false} onEmitNfceChange={() => {}} saving={false} onConfirm={onConfirm} onClose={() => {}} />;
    }
    render(<Live />);
    await userEvent.click(screen.getByRole("tab", { name: /Dinheiro/ }));
    const received = screen.getByLabelText(PAYMENT_TEXTS.received);
    await userEvent.type(received, "99,99{Enter}");
    expect(onConfirm).not.toHaveBeenCalled();
    await userEvent.clear(received);
    await userEvent.type(received, "100{Enter}");
    expect(onConfirm).toHaveBeenCalledTimes(1);
  });

  // Refused, never reshaped: "12abc" was read as 0 and printed, "-5" as a negative cash handed over,
  // "100,005" rounded to 100,01; now the field says why and the sale waits.
  test.each([
    ["12abc", BOUND_TEXTS.amountNotANumber],
    ["-5", BOUND_TEXTS.negative],
    ["100,005", BOUND_TEXTS.amountDecimals],
    ["1.000.000.000", BOUND_TEXTS.amountTooLarge],
  ])("cash received %j is kept as typed with its reason; neither Enter nor the button confirms", async (typed, reason) => {
    const onConfirm = vi.fn();
    let shown: PaymentForm | null = null;
    function Live() {
      const form = usePaymentForm();
      shown = form;
      return <PaymentDialog open total={100} form={form} fiscal={noFiscal} emitNfce={false} onEmitNfceChange={() => {}} saving={false} onConfirm={onConfirm} onClose={() => {}} />;
    }
    render(<Live />);
    await userEvent.click(screen.getByRole("tab", { name: /Dinheiro/ }));
    const received = screen.getByLabelText<HTMLInputElement>(PAYMENT_TEXTS.received);
    await userEvent.type(received, typed + "{Enter}");
    expect(received.value).toBe(typed);
    expect(screen.getByRole("alert").textContent).toBe(reason);
    expect(shown!.cashReceived).toBeNull();
    expect((screen.getByRole("button", { name: PAYMENT_TEXTS.confirm }) as HTMLButtonElement).disabled).toBe(true);
    expect(onConfirm).not.toHaveBeenCalled();
    await userEvent.clear(received);
    expect((screen.getByRole("button", { name: PAYMENT_TEXTS.confirm }) as HTMLButtonElement).disabled).toBe(false);
  });

  test("a split amount the money rule refuses is not added: a third decimal is not rounded into a payment", async () => {
    function Live() {
      const form = usePaymentForm();
      return <Harness form={form} />;
    }
    render(<Live />);
    await userEvent.click(screen.getByRole("tab", { name: /Múltiplos/ }));
    await userEvent.type(screen.getByLabelText(PAYMENT_TEXTS.splitAmount), "10,005{Enter}");
    expect(screen.getByRole("alert").textContent).toBe(BOUND_TEXTS.amountDecimals);
    expect((screen.getByRole("button", { name: PAYMENT_TEXTS.add }) as HTMLButtonElement).disabled).toBe(true);
    expect(screen.getByText(PAYMENT_TEXTS.noPayments)).toBeTruthy();
  });

  test("a single method pays the whole total; Parcelado carries its instalments", () => {
    const { result } = renderHook(() => usePaymentForm());
    expect(result.current.payments(100)).toEqual([{ method: "pix", amount: 100 }]);
    act(() => result.current.chooseTab("credito_parcelado"));
    act(() => result.current.setInstallments(6));
    expect(result.current.payments(100)).toEqual([{ method: "credito_parcelado", amount: 100, installments: 6 }]);
  });
});

describe("PaymentDialog, the methods by keyboard", () => {
  function Live() {
    const form = usePaymentForm();
    return <Harness form={form} />;
  }
  const selected = () => screen.getAllByRole("tab").filter((tab) => tab.getAttribute("aria-selected") === "true").map((tab) => tab.textContent);
  const tabStops = () => screen.getAllByRole("tab").filter((tab) => tab.tabIndex === 0).map((tab) => tab.textContent);

  test.each([
    ["ArrowRight moves to the next method", ["{ArrowRight}"], "Débito"],
    ["ArrowLeft moves back", ["{ArrowLeft}"], "Dinheiro"],
    ["ArrowLeft wraps from the first to the last", ["{ArrowLeft}", "{ArrowLeft}"], "Múltiplos"],
    ["End goes to the last", ["{End}"], "Múltiplos"],
    ["Home goes to the first", ["{End}", "{Home}"], "Dinheiro"],
  ])("the dialog starts on the chosen method; %s and chooses it", async (_name, keys, method) => {
    render(<Live />);
    const focusedName = () => document.activeElement?.textContent;
    expect(focusedName()).toContain("Pix");
    for (const key of keys) await userEvent.keyboard(key);
    expect(selected()).toEqual([expect.stringContaining(method)]);
    expect(tabStops()).toEqual([expect.stringContaining(method)]);
    expect(focusedName()).toContain(method);
    expect(screen.getByRole("tabpanel", { name: new RegExp(method) })).toBeTruthy();
  });
});
