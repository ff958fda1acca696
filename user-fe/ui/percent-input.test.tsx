// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, describe, expect, test } from "vitest";
import { PERCENT_TEXTS } from "@/shared/format";
import { PercentInput } from "./percent-input";

afterEach(cleanup);

function Harness({ initial = "", message, accepts }: { initial?: string; message?: string | ((reason: string) => string); accepts?: (percent: number) => boolean }) {
  const [text, setText] = useState(initial);
  return (
    <>
      <PercentInput aria-label="taxa" value={text} onValueChange={setText} message={message} accepts={accepts} />
      <button type="button">outro</button>
      <button type="button" onClick={() => setText("7")}>
        repor
      </button>
      <output aria-label="texto">{text}</output>
    </>
  );
}

const field = () => screen.getByLabelText<HTMLInputElement>("taxa");
const leave = () => userEvent.click(screen.getByText("outro"));

describe("PercentInput", () => {
  test.each(["2,5", "12.5", "100", "0", "12,5%", ""])("%j is taken as typed, with no message", async (typed) => {
    render(<Harness initial="1" />);
    await userEvent.type(field(), "{Backspace}" + typed);
    await leave();
    expect(field().value).toBe(typed);
    expect(screen.getByLabelText("texto").textContent).toBe(typed);
    expect(screen.queryByRole("alert")).toBeNull();
  });

  // Refused, never reshaped: the text stays as typed, after leaving too, with the field's words.
  test.each(["0,333", "1,005", "150", "-5", "5x", "1,2,3", "1e1"])("%j stays as typed with the field's message", async (typed) => {
    render(<Harness message="Juros e multa são percentuais entre 0 e 100." />);
    await userEvent.type(field(), typed);
    expect(field().value).toBe(typed);
    expect(screen.getByRole("alert").textContent).toBe("Juros e multa são percentuais entre 0 e 100.");
    expect(field().getAttribute("aria-invalid")).toBe("true");
    await leave();
    expect(field().value).toBe(typed);
    expect(screen.getByLabelText("texto").textContent).toBe(typed);
    expect(screen.getByRole("alert").textContent).toBe("Juros e multa são percentuais entre 0 e 100.");
  });

  test("without words of its own the field says the rule", async () => {
    render(<Harness />);
    await userEvent.type(field(), "0,333");
    expect(screen.getByRole("alert").textContent).toBe(PERCENT_TEXTS.refused);
  });

  test.each([
    ["0,333", "decimals"],
    ["150", "out_of_range"],
    ["abc", "not_a_number"],
  ])("a field with words for each reason says why %j is refused", async (typed, reason) => {
    render(<Harness message={(why) => "motivo: " + why} />);
    await userEvent.type(field(), typed);
    expect(screen.getByRole("alert").textContent).toBe("motivo: " + reason);
  });

  test("a field that takes only percentages above 0 refuses 0 in its words", async () => {
    render(<Harness message="Percentual inválido." accepts={(percent) => percent > 0} />);
    await userEvent.type(field(), "0");
    expect(screen.getByRole("alert").textContent).toBe("Percentual inválido.");
    await userEvent.type(field(), ",5");
    expect(screen.queryByRole("alert")).toBeNull();
  });

  test("a stored value shows no message on opening, and a value the form sets replaces the typed text", async () => {
    render(<Harness initial="0,333" />);
    expect(field().value).toBe("0,333");
    expect(screen.queryByRole("alert")).toBeNull();
    await userEvent.type(field(), "x");
    expect(screen.getByRole("alert")).not.toBeNull();
    await userEvent.click(screen.getByText("repor"));
    expect(field().value).toBe("7");
    expect(screen.queryByRole("alert")).toBeNull();
  });
});
