// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, describe, expect, test } from "vitest";
import { MoneyInput } from "./money-input";
import { formatMoneyInput, formatQuantityInput, parseMoneyInput, parseQuantityInput } from "./number-entry";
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

  test.each([
    ["0", 1, false, 1],
    ["2,5", 1, false, 2.5],
    ["2.6", 0, true, 3],
    ["0,25", 0, false, 0.25],
  ])("parseQuantityInput(%j, min %d, integer %s) = %d", (text, min, integer, value) => {
    expect(parseQuantityInput(text, { min, integer })).toBe(value);
  });

  test.each([
    [2.5, false, "2,5"],
    [2.6, true, "3"],
    [0, false, ""],
  ])("formatQuantityInput(%d, integer %s) = %j", (value, integer, text) => {
    expect(formatQuantityInput(value, integer)).toBe(text);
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

  test("integer quantity drops the comma: 2,6 leaves 26", async () => {
    const reported: number[] = [];
    render(<Harness kind="quantity" reported={reported} integer />);
    const input = screen.getByLabelText<HTMLInputElement>("campo");
    await userEvent.type(input, "2,6");
    expect(input.value).toBe("26");
    expect(reported.at(-1)).toBe(26);
  });
});
