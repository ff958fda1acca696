// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, describe, expect, test } from "vitest";
import { MoneyInput } from "./money-input";
import { amountProblem, BOUND_TEXTS } from "@/shared/format";
import { formatMoneyInput, formatQuantityInput, moneyInputProblem, moneyInputValue, parseMoneyInput, parseQuantityInput, quantityInputProblem } from "./number-entry";
import { MoneyTextInput } from "./money-text-input";
import { QuantityInput } from "./quantity-input";
import { QuantityTextInput } from "./quantity-text-input";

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
    ["1,2,3", 0],
  ])("parseMoneyInput(%j) = %d", (text, value) => {
    expect(parseMoneyInput(text)).toBe(value);
  });

  test.each([
    [1234.5, "1.234,50"],
    [0, ""],
    [0.1, "0,10"],
    [1000000, "1.000.000,00"],
    [Number.NaN, ""],
  ])("formatMoneyInput(%d) = %j", (value, text) => {
    expect(formatMoneyInput(value)).toBe(text);
  });

  test.each([
    ["999.999.999,99", null],
    ["1.000.000.000,00", BOUND_TEXTS.amountTooLarge],
    ["99999999999999", BOUND_TEXTS.amountTooLarge],
    ["12,345", BOUND_TEXTS.amountDecimals],
    ["0,1", null],
    ["", null],
    ["1,2,3", BOUND_TEXTS.amountNotANumber],
    ["1e15", BOUND_TEXTS.amountNotANumber],
    ["12abc", BOUND_TEXTS.amountNotANumber],
    ["-5", BOUND_TEXTS.negative],
  ])("moneyInputProblem(%j) = %j", (text, problem) => {
    expect(moneyInputProblem(text)).toBe(problem);
  });

  test.each([
    ["-80,00", { signed: true }, null],
    ["-10,505", { signed: true }, BOUND_TEXTS.amountDecimals],
    ["-1.000.000.000", { signed: true }, BOUND_TEXTS.amountTooLarge],
    ["3,456", { decimals: Number.POSITIVE_INFINITY }, null],
    ["-3,456", { decimals: Number.POSITIVE_INFINITY }, BOUND_TEXTS.negative],
  ])("moneyInputProblem(%j, %j) = %j", (text, rules, problem) => {
    expect(moneyInputProblem(text, rules)).toBe(problem);
  });

  test.each([
    ["12,5", 12.5],
    ["", undefined],
    ["  ", undefined],
    ["0", 0],
    ["1,2,3", Number.NaN],
    ["-5", Number.NaN],
    // Past the bound it is still the number typed, for the form's check to name the bound.
    ["1.000.000.000,00", 1_000_000_000],
    ["9".repeat(400), Number.NaN],
  ])("a money field hands on %j as %d", (text, value) => {
    expect(moneyInputValue(text)).toBe(value);
  });

  // A whole-number field reads separators as every number field does: a decimal is refused, it
  // never becomes a larger whole number; a quantity below the least is refused, never raised.
  test.each([
    ["3,250", true, 1, BOUND_TEXTS.notWhole],
    ["1,5", true, 1, BOUND_TEXTS.notWhole],
    ["999.999", true, 1, null],
    ["1.000.000", true, 1, BOUND_TEXTS.wholeQuantityTooLarge],
    ["999.999,999", false, 0.001, null],
    ["1.000.000", false, 0.001, BOUND_TEXTS.quantityTooLarge],
    ["0,0005", false, 0, BOUND_TEXTS.quantityDecimals],
    ["0,735", false, 0.001, null],
    ["0", false, 0.001, BOUND_TEXTS.belowMinimum("0,001")],
    ["0", true, 1, BOUND_TEXTS.belowMinimum("1")],
    ["0", false, 0, null],
    ["-2", false, 0, BOUND_TEXTS.belowMinimum("0")],
    ["", false, 0.001, BOUND_TEXTS.quantityNotANumber],
    ["", true, 0, null],
    ["2x", false, 0, BOUND_TEXTS.quantityNotANumber],
  ])("quantityInputProblem(%j, integer %s, min %d) = %j", (text, integer, min, problem) => {
    expect(quantityInputProblem(text, integer, min)).toBe(problem);
  });

  test.each([
    ["1,0005", 4, null],
    ["1,00005", 4, BOUND_TEXTS.decimals(4)],
    ["", 4, null],
  ])("quantityInputProblem(%j) keeping %d decimals = %j", (text, decimals, problem) => {
    expect(quantityInputProblem(text, false, 0, decimals)).toBe(problem);
  });

  test.each([
    ["2,5", 1, false, 2.5],
    ["0,25", 0, false, 0.25],
    ["12", 1, true, 12],
    ["", 0, false, undefined],
    ["0", 0, false, 0],
    ["0", 1, false, Number.NaN],
    ["", 0.001, false, Number.NaN],
    ["abc", 0.001, false, Number.NaN],
    ["3,250", 1, true, 3.25],
  ])("parseQuantityInput(%j, min %d, integer %s) = %d", (text, min, integer, value) => {
    expect(parseQuantityInput(text, { min, integer })).toBe(value);
  });

  test.each([
    [2.5, "2,5"],
    [3, "3"],
    [0, ""],
    [Number.NaN, ""],
  ])("formatQuantityInput(%d) = %j", (value, text) => {
    expect(formatQuantityInput(value)).toBe(text);
  });
});

interface HarnessProps {
  kind: "money" | "quantity";
  reported: (number | undefined)[];
  integer?: boolean;
  min?: number;
  // A caller that keeps its value when the field refuses what was typed.
  ignoresRefused?: boolean;
}

function Harness({ kind, reported, integer, min, ignoresRefused }: HarnessProps) {
  const [value, setValue] = useState<number | undefined>(kind === "quantity" ? 1 : 0);
  const onValueChange = (next: number | undefined) => {
    reported.push(next);
    if (!(ignoresRefused && Number.isNaN(next))) setValue(next);
  };
  return (
    <>
      {kind === "money" ? (
        <MoneyInput aria-label="campo" value={value} onValueChange={onValueChange} />
      ) : (
        <QuantityInput aria-label="campo" value={value} onValueChange={onValueChange} integer={integer} min={min} />
      )}
      <button type="button">outro</button>
      <button type="button" onClick={() => setValue(7)}>
        repor
      </button>
      <output aria-label="valor">{String(value)}</output>
    </>
  );
}

const field = () => screen.getByLabelText<HTMLInputElement>("campo");
const leave = () => userEvent.click(screen.getByText("outro"));

describe("MoneyInput and QuantityInput", () => {
  test.each([
    ["12.5", 12.5, "12,50"],
    ["1.234,56", 1234.56, "1.234,56"],
    ["1.234", 1234, "1.234,00"],
  ])("money: typing %j reports %d and shows %j after leaving", async (typed, value, shown) => {
    const reported: (number | undefined)[] = [];
    render(<Harness kind="money" reported={reported} />);
    await userEvent.type(field(), typed);
    expect(field().value).toBe(typed);
    expect(reported.at(-1)).toBe(value);
    expect(screen.queryByRole("alert")).toBeNull();
    await leave();
    expect(field().value).toBe(shown);
  });

  // Nothing typed is dropped or reshaped: the field keeps the text, says why, and hands on NaN.
  test.each([
    ["1e15", BOUND_TEXTS.amountNotANumber],
    ["-5", BOUND_TEXTS.negative],
    ["12abc", BOUND_TEXTS.amountNotANumber],
    ["1,2,3", BOUND_TEXTS.amountNotANumber],
    ["99.999.999.999,99", BOUND_TEXTS.amountTooLarge],
  ])("money: %j stays as typed with its message, also after leaving", async (typed, message) => {
    const reported: (number | undefined)[] = [];
    render(<Harness kind="money" reported={reported} />);
    await userEvent.type(field(), typed);
    expect(document.activeElement).toBe(field());
    expect(field().value).toBe(typed);
    expect(amountProblem(reported.at(-1)!)).not.toBeNull();
    expect(screen.getByRole("alert").textContent).toBe(message);
    expect(field().getAttribute("aria-invalid")).toBe("true");
    await leave();
    expect(field().value).toBe(typed);
    expect(screen.getByRole("alert").textContent).toBe(message);
  });

  test.each([
    ["cleared", "{Backspace}", BOUND_TEXTS.quantityNotANumber, "NaN"],
    ["lettered", "{Backspace}ab", BOUND_TEXTS.quantityNotANumber, "NaN"],
    ["zero", "{Backspace}0", BOUND_TEXTS.belowMinimum("0,001"), "NaN"],
  ])("quantity with a least of 0,001: a %s field is refused, not raised to the least", async (_name, keys, message, handed) => {
    render(<Harness kind="quantity" reported={[]} min={0.001} />);
    await userEvent.type(field(), keys);
    expect(screen.getByRole("alert").textContent).toBe(message);
    await leave();
    expect(screen.getByRole("alert").textContent).toBe(message);
    expect(screen.getByLabelText("valor").textContent).toBe(handed);
  });

  // A cleared field is no value, never 0: a required price can then be refused as missing.
  test.each<["money" | "quantity", number | undefined]>([
    ["money", undefined],
    ["quantity", 0],
  ])("%s: a cleared field hands on no value and says nothing until the form asks", async (kind, min) => {
    const reported: (number | undefined)[] = [];
    render(<Harness kind={kind} reported={reported} min={min} />);
    await userEvent.type(field(), "27,9");
    await userEvent.clear(field());
    expect(reported.at(-1)).toBeUndefined();
    expect(screen.queryByRole("alert")).toBeNull();
    await leave();
    expect(field().value).toBe("");
    expect(screen.getByLabelText("valor").textContent).toBe("undefined");
  });

  test("a whole-number quantity keeps the decimal typed and says why it is refused", async () => {
    const reported: (number | undefined)[] = [];
    render(<Harness kind="quantity" reported={reported} integer />);
    await userEvent.type(field(), "{Backspace}3,250");
    expect(field().value).toBe("3,250");
    expect(reported.at(-1)).toBe(3.25);
    expect(screen.getByRole("alert").textContent).toBe(BOUND_TEXTS.notWhole);
    await leave();
    expect(field().value).toBe("3,250");
  });

  test("a caller that keeps its value on a refusal still sees the text as typed; a value it sets replaces it", async () => {
    render(<Harness kind="money" reported={[]} ignoresRefused />);
    await userEvent.type(field(), "12abc");
    expect(screen.getByLabelText("valor").textContent).toBe("12");
    expect(field().value).toBe("12abc");
    expect(screen.getByRole("alert").textContent).toBe(BOUND_TEXTS.amountNotANumber);
    await userEvent.click(screen.getByText("repor"));
    expect(field().value).toBe("7,00");
    expect(screen.queryByRole("alert")).toBeNull();
  });

  test("a field that opens empty shows no refusal until something is typed", () => {
    render(<QuantityInput aria-label="campo" value={0} min={0.001} />);
    expect(field().value).toBe("");
    expect(screen.queryByRole("alert")).toBeNull();
  });
});

// The page keeps the text (its rules read it when they save): the field shows it exactly as typed,
// says why the rule refuses it, and a text the page sets replaces it.
function TextHarness({ kind, initial = "" }: { kind: "signed money" | "four-decimal quantity"; initial?: string }) {
  const [text, setText] = useState(initial);
  return (
    <>
      {kind === "signed money" ? (
        <MoneyTextInput aria-label="campo" signed value={text} onValueChange={setText} />
      ) : (
        <QuantityTextInput aria-label="campo" min={0} decimals={4} value={text} onValueChange={setText} />
      )}
      <button type="button">outro</button>
      <button type="button" onClick={() => setText("7,00")}>
        repor
      </button>
      <output aria-label="texto">{text}</output>
    </>
  );
}

describe("MoneyTextInput and QuantityTextInput", () => {
  test.each<["signed money" | "four-decimal quantity", string]>([
    ["signed money", "-1.234,56"],
    ["signed money", "10.50"],
    ["signed money", ""],
    ["four-decimal quantity", "1,0005"],
    ["four-decimal quantity", "0"],
  ])("%s: %j is taken and handed on as typed, with no message", async (kind, typed) => {
    render(<TextHarness kind={kind} initial="1" />);
    await userEvent.type(field(), "{Backspace}" + typed);
    await leave();
    expect(field().value).toBe(typed);
    expect(screen.getByLabelText("texto").textContent).toBe(typed);
    expect(screen.queryByRole("alert")).toBeNull();
  });

  test.each<["signed money" | "four-decimal quantity", string, string]>([
    ["signed money", "-10,505", BOUND_TEXTS.amountDecimals],
    ["signed money", "1e15", BOUND_TEXTS.amountNotANumber],
    ["four-decimal quantity", "1,00005", BOUND_TEXTS.decimals(4)],
    ["four-decimal quantity", "-1", BOUND_TEXTS.belowMinimum("0")],
  ])("%s: %j stays as typed with its reason, also after leaving", async (kind, typed, message) => {
    render(<TextHarness kind={kind} />);
    await userEvent.type(field(), typed);
    expect(screen.getByRole("alert").textContent).toBe(message);
    expect(field().getAttribute("aria-invalid")).toBe("true");
    await leave();
    expect(field().value).toBe(typed);
    expect(screen.getByLabelText("texto").textContent).toBe(typed);
    expect(screen.getByRole("alert").textContent).toBe(message);
  });

  test("a text the page holds shows no message on opening, and a text it sets replaces the typed one", async () => {
    render(<TextHarness kind="signed money" initial="12abc" />);
    expect(field().value).toBe("12abc");
    expect(screen.queryByRole("alert")).toBeNull();
    await userEvent.type(field(), "x");
    expect(screen.getByRole("alert").textContent).toBe(BOUND_TEXTS.amountNotANumber);
    await userEvent.click(screen.getByText("repor"));
    expect(field().value).toBe("7,00");
    expect(screen.queryByRole("alert")).toBeNull();
  });
});
