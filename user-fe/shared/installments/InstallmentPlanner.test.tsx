// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it } from "vitest";
import { AFTER_DUE_TEXTS, type AfterDueChoice } from "./after-due";
import { rowCents, type InstallmentPlanRow } from "./planner";
import { PLANNER_TEXTS as T } from "./texts";
import { AfterDueSelect } from "./AfterDueSelect";
import { InstallmentPlanner } from "./InstallmentPlanner";

let latest: InstallmentPlanRow[] = [];

function Parent({ initialTotal }: { initialTotal: number }) {
  const [total, setTotal] = useState(initialTotal);
  const [firstDue, setFirstDue] = useState("2099-01-31");
  const [rows, setRows] = useState<InstallmentPlanRow[]>([]);
  latest = rows;
  return (
    <>
      <button onClick={() => setTotal(120)}>total 120</button>
      <InstallmentPlanner total={total} firstDue={firstDue} onFirstDue={setFirstDue} rows={rows} onRows={setRows} />
    </>
  );
}

const type = (label: string, value: string) => fireEvent.change(screen.getByLabelText(label), { target: { value } });
const shown = () => document.body.textContent!.replace(/\u00a0/g, " ");
afterEach(cleanup);

describe("InstallmentPlanner", () => {
  it("suggests the rows, keeps a typed amount apart, shows what is missing and redistributes the rest", () => {
    render(<Parent initialTotal={100} />);
    type(T.count, "3");
    expect(latest).toEqual([
      { dueDate: "2099-01-31", amount: 33.34 },
      { dueDate: "2099-02-28", amount: 33.33 },
      { dueDate: "2099-03-31", amount: 33.33 },
    ]);
    expect(document.querySelectorAll("tr[data-odd]")).toHaveLength(1);

    fireEvent.click(screen.getByText("total 120"));
    expect(latest.map((row) => row.amount)).toEqual([33.34, 33.33, 33.33]);
    expect(shown()).toContain("Falta R$ 20,00");

    type(T.rowAmount(1), "40");
    fireEvent.click(screen.getByRole("button", { name: T.redistribute }));
    expect(latest.map((row) => row.amount)).toEqual([40, 40, 40]);
    expect(shown()).toContain("Soma R$ 120,00 de R$ 120,00");
    expect(screen.queryByRole("button", { name: T.redistribute })).toBeNull();
  });

  it("counts outside 2 to 60 and unusable gaps empty the table; letters never reach the gaps", () => {
    render(<Parent initialTotal={100} />);
    type(T.count, "61");
    expect(latest).toEqual([]);
    type(T.count, "4");
    fireEvent.click(screen.getByRole("radio", { name: T.differentDates }));
    expect(latest).toEqual([]);
    type(T.gapsLabel, "15 a10");
    expect((screen.getByLabelText(T.gapsLabel) as HTMLInputElement).value).toBe("15 10");
    expect(latest.map((row) => row.dueDate)).toEqual(["2099-01-31", "2099-02-15", "2099-02-25", "2099-03-07"]);
    type(T.gapsLabel, "0 10");
    expect(latest).toEqual([]);
  });

  it("a count or a day step that is no whole number is refused with a message, never read as its digits", () => {
    render(<Parent initialTotal={100} />);
    type(T.count, "2,5");
    expect(latest).toEqual([]);
    expect((screen.getByLabelText(T.count) as HTMLInputElement).value).toBe("2,5");
    expect(screen.getByRole("alert").textContent).toBe(T.countProblem);
    type(T.count, "3");
    expect(latest).toHaveLength(3);
    fireEvent.click(screen.getByRole("radio", { name: T.everyDays }));
    type(T.daysLabel, "1,5");
    expect(latest).toEqual([]);
    expect(screen.getByRole("alert").textContent).toBe(T.daysProblem);
  });

  it.each(["99999999999999", "1e15", "1,2,3"])("a row amount of %j says why under the field and the plan stays on screen", (typed) => {
    render(<Parent initialTotal={100} />);
    type(T.count, "3");
    type(T.rowAmount(2), typed);
    expect(rowCents(latest[1]!.amount)).toBeNull();
    const field = screen.getByLabelText(T.rowAmount(2)) as HTMLInputElement;
    expect(field.value).toBe(typed);
    expect(document.getElementById(field.getAttribute("aria-describedby")!)!.textContent).toMatch(/Valor acima do máximo|Informe o valor em números/);
    expect(shown()).toContain("Soma R$ 66,67 de R$ 100,00");
  });

  it("a date out of order is pointed out under the table", () => {
    render(<Parent initialTotal={100} />);
    type(T.count, "2");
    type(T.rowDue(2), "2099-01-01");
    expect(shown()).toContain(T.order);
  });
});

describe("AfterDueSelect", () => {
  function Select() {
    const [value, setValue] = useState<AfterDueChoice>("padrao");
    const [days, setDays] = useState("10");
    return <AfterDueSelect idPrefix="x" storeAfterDue={{ action: "protestar", days: 10 }} value={value} days={days} onChange={setValue} onDaysChange={setDays} />;
  }

  it("names the store's rule and asks for days only for a protest or a negative listing", () => {
    render(<Select />);
    expect(screen.getByRole("option", { name: "Padrão da loja (Protesto 10 dias)" })).toBeTruthy();
    expect(screen.queryByLabelText(AFTER_DUE_TEXTS.days)).toBeNull();
    fireEvent.change(screen.getByLabelText(AFTER_DUE_TEXTS.label), { target: { value: "negativar" } });
    // Kept as typed, for the page's check to refuse: "1,5" never becomes 15.
    type(AFTER_DUE_TEXTS.days, "1,5");
    expect((screen.getByLabelText(AFTER_DUE_TEXTS.days) as HTMLInputElement).value).toBe("1,5");
  });
});
