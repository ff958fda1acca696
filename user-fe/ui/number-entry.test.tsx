// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, describe, expect, test } from "vitest";
import { MoneyInput } from "./money-input";
import { BOUND_TEXTS } from "@/shared/format";
import { formatMoneyInput, formatQuantityInput, moneyInputProblem, parseMoneyInput, parseQuantityInput, quantityInputProblem } from "./number-entry";
import { QuantityInput } from "./quantity-input";

afterEach(cleanup);

describe("number entry rules", () => {
  test.each([
    ["12.5", 12.5],
    ["12.50", 12.5],
    ["1.234,56", 1234.56],
    ["1.234", 1234],
    ["10,5", 10.5],
    ["", 0],
    ["abc", 0],
  ])("parseMoneyInput(%j) = %d", (text, value) => {
    expect(parseMoneyInput(text)).toBe(value);
  });

  test.each([
    [1234.5, "1.234,50"],
    [0, ""],
    [0.1, "0,10"],
    [1000000, "1.000.000,00"],
  ])("formatMoneyInput(%d) = %j", (value, text) => {
    expect(formatMoneyInput(value)).toBe(text);
  });

  // A whole-number field reads separators as every number field does: a decimal stays a decimal
  // (for the form to refuse), it never becomes a larger whole number.
  test.each([
    ["0", 1, false, 1],
    ["2,5", 1, false, 2.5],
    ["0,25", 0, false, 0.25],
    ["3,250", 1, true, 3.25],
    ["1,5", 1, true, 1.5],
    ["2.5", 1, true, 2.5],
    ["3.250", 1, true, 3250],
    ["12", 1, true, 12],
    ["0", 1, true, 1],
    ["0,5", 1, true, 0.5],
  ])("parseQuantityInput(%j, min %d, integer %s) = %d", (text, min, integer, value) => {
    expect(parseQuantityInput(text, { min, integer })).toBe(value);
  });

  test.each([
    [2.5, "2,5"],
    [3, "3"],
    [0, ""],
  ])("formatQuantityInput(%d) = %j", (value, text) => {
    expect(formatQuantityInput(value)).toBe(text);
  });

  test.each([
    ["3,250", true, BOUND_TEXTS.notWhole],
    ["1,5", true, BOUND_TEXTS.notWhole],
    ["999.999", true, null],
    ["1.000.000", true, BOUND_TEXTS.wholeQuantityTooLarge],
    ["999999999999", true, BOUND_TEXTS.wholeQuantityTooLarge],
    ["999.999,999", false, null],
    ["1.000.000", false, BOUND_TEXTS.quantityTooLarge],
    ["0,0005", false, BOUND_TEXTS.quantityDecimals],
    ["0,735", false, null],
    ["", true, null],
  ])("quantityInputProblem(%j, integer %s) = %j", (text, integer, problem) => {
    expect(quantityInputProblem(text, integer)).toBe(problem);
  });

  test.each([
    ["999.999.999,99", null],
    ["1.000.000.000,00", BOUND_TEXTS.amountTooLarge],
    ["99.999.999.999,99", BOUND_TEXTS.amountTooLarge],
    ["12,345", BOUND_TEXTS.amountDecimals],
    ["0,1", null],
    ["", null],
  ])("moneyInputProblem(%j) = %j", (text, problem) => {
    expect(moneyInputProblem(text)).toBe(problem);
  });
});

function Harness({ kind, reported, integer }: { kind: "money" | "quantity"; reported: number[]; integer?: boolean }) {
  const [value, setValue] = useState(0);
  const onValueChange = (next: number) => {
    reported.push(next);
    setValue(next);
  };
  return (
    <>
      {kind === "money" ? (
        <MoneyInput aria-label="campo" value={value} onValueChange={onValueChange} />
      ) : (
        <QuantityInput aria-label="campo" value={value} onValueChange={onValueChange} integer={integer} />
      )}
      <button type="button">outro</button>
    </>
  );
}

describe("MoneyInput and QuantityInput", () => {
  test.each([
    ["12.5", 12.5, "12,50"],
    ["1.234,56", 1234.56, "1.234,56"],
    ["1.234", 1234, "1.234,00"],
  ])("money: typing %j reports %d and shows %j after leaving", async (typed, value, shown) => {
    const reported: number[] = [];
    render(<Harness kind="money" reported={reported} />);
    const input = screen.getByLabelText<HTMLInputElement>("campo");
    await userEvent.type(input, typed);
    expect(input.value).toBe(typed);
    expect(reported.at(-1)).toBe(value);
    await userEvent.click(screen.getByText("outro"));
    expect(input.value).toBe(shown);
  });

  test("money keeps only digits and separators", async () => {
    render(<Harness kind="money" reported={[]} />);
    const input = screen.getByLabelText<HTMLInputElement>("campo");
    await userEvent.type(input, "R$ 10,a5");
    expect(input.value).toBe("10,5");
  });

  test("quantity with min 1 reports 1 for 0", async () => {
    const reported: number[] = [];
    render(<Harness kind="quantity" reported={reported} />);
    await userEvent.type(screen.getByLabelText("campo"), "0");
    expect(reported).toEqual([1]);
  });

  test("a whole-number quantity keeps the decimal typed, reports it as typed and says why it is refused", async () => {
    const reported: number[] = [];
    render(<Harness kind="quantity" reported={reported} integer />);
    const input = screen.getByLabelText<HTMLInputElement>("campo");
    await userEvent.type(input, "3,250");
    expect(input.value).toBe("3,250");
    expect(reported.at(-1)).toBe(3.25);
    expect(screen.getByRole("alert").textContent).toBe(BOUND_TEXTS.notWhole);
    expect(input.getAttribute("aria-invalid")).toBe("true");
    await userEvent.click(screen.getByText("outro"));
    expect(input.value).toBe("3,25");
    expect(screen.getByRole("alert").textContent).toBe(BOUND_TEXTS.notWhole);
  });

  test("a money field past the largest amount says so and keeps its caret", async () => {
    render(<Harness kind="money" reported={[]} />);
    const input = screen.getByLabelText<HTMLInputElement>("campo");
    await userEvent.type(input, "99.999.999.999,99");
    expect(document.activeElement).toBe(input);
    expect(input.value).toBe("99.999.999.999,99");
    expect(screen.getByRole("alert").textContent).toBe(BOUND_TEXTS.amountTooLarge);
  });
});
