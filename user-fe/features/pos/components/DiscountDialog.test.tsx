// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, test, vi } from "vitest";
import { PERCENT_TEXTS } from "@/shared/format";
import { DISCOUNT_TEXTS } from "../texts";
import { DiscountDialog } from "./DiscountDialog";

const limit = { name: "Carla", maxDiscountPercent: 10 };
afterEach(cleanup);

function open(privileged: boolean, onApply = vi.fn()) {
  render(<DiscountDialog open subtotal={100} discount={0} limit={limit} privileged={privileged} canApply onApply={onApply} onClose={() => {}} />);
  return onApply;
}

describe("DiscountDialog with a limit of 10 % on 100,00", () => {
  test.each([
    [false, "10", DISCOUNT_TEXTS.withinLimit("Carla", "10"), false],
    [false, "10,01", DISCOUNT_TEXTS.needsManager("Carla", "10"), true],
    [true, "10,01", DISCOUNT_TEXTS.managerApproved("Carla", "10"), false],
  ])("privileged %s, fixed %s: %s", async (privileged, typed, text, blocked) => {
    const onApply = open(privileged);
    await userEvent.click(screen.getByRole("button", { name: DISCOUNT_TEXTS.fixedMode }));
    await userEvent.type(screen.getByLabelText(DISCOUNT_TEXTS.discount), typed);
    expect(screen.getByText(text)).toBeTruthy();
    const apply = screen.getByRole("button", { name: DISCOUNT_TEXTS.apply }) as HTMLButtonElement;
    expect(apply.disabled).toBe(blocked);
    if (!blocked) {
      await userEvent.click(apply);
      expect(onApply).toHaveBeenCalledWith(Number(typed.replace(",", ".")));
    }
  });

  test("a percentage is applied as an amount rounded to the centavo", async () => {
    const onApply = vi.fn();
    render(<DiscountDialog open subtotal={33.33} discount={0} limit={null} privileged={false} canApply onApply={onApply} onClose={() => {}} />);
    await userEvent.type(screen.getByLabelText(DISCOUNT_TEXTS.discount), "10{Enter}");
    expect(onApply).toHaveBeenCalledWith(3.33);
  });

  // Past 100 % is refused, never taken as the whole subtotal; a third decimal is never rounded.
  test.each(["150", "2,555", "5x"])("a percentage of %j is refused with its message and applies nothing", async (typed) => {
    const onApply = open(true);
    await userEvent.type(screen.getByLabelText(DISCOUNT_TEXTS.discount), typed + "{Enter}");
    expect(screen.getByRole("alert").textContent).toBe(PERCENT_TEXTS.refused);
    expect((screen.getByRole("button", { name: DISCOUNT_TEXTS.apply }) as HTMLButtonElement).disabled).toBe(true);
    expect(onApply).not.toHaveBeenCalled();
  });
});

describe("DiscountDialog refusals", () => {
  // A refused amount, in either mode, is never applied; a discount that leaves nothing to pay is
  // refused here rather than sent to fail at the server.
  test.each([
    ["percent", "2,555", PERCENT_TEXTS.refused],
    ["fixed", "10,555", "Use no máximo 2 casas decimais."],
    ["fixed", "abc", null],
    ["percent", "100", DISCOUNT_TEXTS.leavesNothing],
    ["fixed", "100", DISCOUNT_TEXTS.leavesNothing],
    ["fixed", "150", DISCOUNT_TEXTS.leavesNothing],
  ] as const)("%s %j keeps Aplicar desconto disabled and applies nothing", async (mode, typed, text) => {
    const onApply = vi.fn();
    render(<DiscountDialog open subtotal={100} discount={0} limit={null} privileged canApply onApply={onApply} onClose={() => {}} />);
    if (mode === "fixed") await userEvent.click(screen.getByRole("button", { name: DISCOUNT_TEXTS.fixedMode }));
    await userEvent.type(screen.getByLabelText(DISCOUNT_TEXTS.discount), typed + "{Enter}");
    if (text !== null) expect(screen.getAllByRole("alert").map((alert) => alert.textContent)).toContain(text);
    expect((screen.getByRole("button", { name: DISCOUNT_TEXTS.apply }) as HTMLButtonElement).disabled).toBe(true);
    expect(onApply).not.toHaveBeenCalled();
  });
});
