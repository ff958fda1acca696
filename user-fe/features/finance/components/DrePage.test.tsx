// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { blobTextWithMark } from "../blob-bytes.testing";
import type { DreReport } from "../records";
import { DRE_TEXTS as T } from "../report-texts";

const api = vi.hoisted(() => ({ getDreReport: vi.fn() }));
const files = vi.hoisted(() => ({ saveBlob: vi.fn() }));
vi.mock("../api", async (original) => ({ ...(await original<object>()), financeApi: api }));
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), saveBlob: files.saveBlob }));
vi.mock("@/shared/format/shop-day", async (original) => ({ ...(await original<object>()), shopToday: () => "2026-07-10" }));

const { DrePage } = await import("./DrePage");

// A report of the asked months whose revenue is `revenue` in each.
function reportOf(from: string, to: string, revenue = 100): DreReport {
  const months: string[] = [];
  for (let month = from; month <= to; ) {
    months.push(month);
    const [year, number] = month.split("-").map(Number) as [number, number];
    month = number === 12 ? `${year + 1}-01` : `${year}-${String(number + 1).padStart(2, "0")}`;
  }
  const each = (value: number) => months.map(() => value);
  return {
    months,
    lines: [
      { key: "receita_bruta", label: "Receita bruta", subtotal: false, values: each(revenue), total: revenue * months.length, verticalPct: each(100), verticalPctTotal: 100,
        categories: [{ categoryId: "c1", categoryName: "Vendas", values: each(revenue), total: revenue * months.length }] },
      { key: "resultado", label: "Resultado", subtotal: true, values: each(revenue * 0.352), total: revenue * 0.352 * months.length, verticalPct: each(35.2), verticalPctTotal: 35.2, categories: [] },
    ],
    excluded: { total: 500, categories: [{ categoryName: "Saldo inicial", values: each(500 / months.length), total: 500 }] },
  };
}
const deferred = <T,>() => {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((done) => (resolve = done));
  return { promise, resolve };
};
const plain = (node: HTMLElement) => (node.textContent ?? "").replace(/\u00a0/g, " ");
const headers = () => within(screen.getByRole("table")).getAllByRole("columnheader").map((th) => plain(th));
const choose = (label: string, value: string) => fireEvent.change(screen.getByLabelText(label), { target: { value } });

beforeEach(() => {
  api.getDreReport.mockImplementation((from: string, to: string) => Promise.resolve(reportOf(from, to)));
  files.saveBlob.mockResolvedValue(true);
});
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

describe("DrePage", () => {
  it("one month: no month columns, the total titled with the month, lines that open, and a CSV with its month column", async () => {
    render(<DrePage />);
    await screen.findByRole("table");
    expect(api.getDreReport).toHaveBeenCalledWith("2026-07", "2026-07");
    expect(headers()).toHaveLength(3);
    expect(headers().slice(0, 2)).toEqual(["Linha", "Julho de 2026"]);
    expect(headers()[2]).toContain("% receita");
    expect(screen.getByText("35,2%")).toBeTruthy();
    expect(screen.queryByText("Vendas")).toBeNull();
    await userEvent.click(screen.getByRole("button", { name: T.openLine("Receita bruta") }));
    expect(screen.getByText("Vendas")).toBeTruthy();
    expect(plain(document.body)).toContain(
      "Fora do resultado: R$ 500,00 em categorias que não entram no DRE (Saldo inicial R$ 500,00). Saldo inicial e ajuste de saldo mexem no caixa, não no lucro.",
    );
    expect(screen.getByText(T.managementNote)).toBeTruthy();
    await userEvent.click(screen.getByRole("button", { name: T.csv }));
    const [blob, name] = files.saveBlob.mock.calls[0] as [Blob, string];
    expect(name).toBe("dre-2026-07.csv");
    expect((await blobTextWithMark(blob)).split("\r\n")[0]).toBe("\uFEFFLinha;Categoria;Julho de 2026;Total;% da receita bruta");
  });

  it("6 meses in July asks February to July and shows it active; moving Até to June leaves no preset active", async () => {
    render(<DrePage />);
    await screen.findByRole("table");
    await userEvent.click(screen.getByRole("radio", { name: "6 meses" }));
    await waitFor(() => expect(api.getDreReport).toHaveBeenLastCalledWith("2026-02", "2026-07"));
    expect(screen.getByRole("radio", { name: "6 meses" }).getAttribute("aria-checked")).toBe("true");
    await waitFor(() => expect(headers()).toContain("Fevereiro de 2026"));
    expect(headers()).toContain("Total");
    choose(T.to, "2026-06");
    await waitFor(() => expect(api.getDreReport).toHaveBeenLastCalledWith("2026-02", "2026-06"));
    expect(screen.getAllByRole("radio").map((radio) => radio.getAttribute("aria-checked"))).toEqual(["false", "false", "false", "false"]);
    // The CSV saves the report on screen: wait until June's answer has replaced July's.
    await waitFor(() => expect(headers().filter((header) => header.endsWith(" de 2026")).at(-1)).toBe("Junho de 2026"));
    await userEvent.click(screen.getByRole("button", { name: T.csv }));
    expect(files.saveBlob.mock.calls[0]![1]).toBe("dre-2026-02-a-2026-06.csv");
  });

  it.each([
    ["the end before the start", "2026-07", "2026-03", T.reversed],
    ["thirteen months", "2025-07", "2026-07", T.tooLong],
  ])("%s is refused in the page, asks nothing and keeps the last report", async (_name, from, to, message) => {
    render(<DrePage />);
    await screen.findByRole("table");
    choose(T.to, to);
    choose(T.from, from);
    expect(await screen.findByText(message)).toBeTruthy();
    const calls = api.getDreReport.mock.calls.filter(([asked, until]) => asked === from && until === to);
    expect(calls).toEqual([]);
    expect(screen.getByRole("table")).toBeTruthy();
  });

  it("a fast change of the period shows only the latest answer, and a failure of the latest shows the alert until the retry", async () => {
    const slow = deferred<DreReport>();
    api.getDreReport.mockImplementation((from: string, to: string) => (from === "2026-05" ? slow.promise : Promise.resolve(reportOf(from, to, 7))));
    render(<DrePage />);
    await screen.findByRole("table");
    await userEvent.click(screen.getByRole("radio", { name: "3 meses" }));
    await waitFor(() => expect(api.getDreReport).toHaveBeenCalledWith("2026-05", "2026-07"));
    await userEvent.click(screen.getByRole("radio", { name: "6 meses" }));
    await waitFor(() => expect(headers()).toContain("Fevereiro de 2026"));
    await act(async () => slow.resolve(reportOf("2026-05", "2026-07", 999)));
    expect(headers()).toContain("Fevereiro de 2026");
    expect(plain(document.body)).not.toContain("999");

    api.getDreReport.mockRejectedValueOnce(new Error("down"));
    await userEvent.click(screen.getByRole("radio", { name: "12 meses" }));
    const alert = await screen.findByRole("alert");
    expect(plain(alert)).toContain("o DRE");
    expect(screen.queryByRole("table")).toBeNull();
    await userEvent.click(within(alert).getByRole("button"));
    await waitFor(() => expect(headers()).toContain("Agosto de 2025"));
  });
});
