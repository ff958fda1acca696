// @vitest-environment jsdom
import { act, cleanup, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { blobTextWithMark } from "../blob-bytes.testing";
import type { ClosingRow } from "../records";
import { CLOSING_TEXTS as T } from "../report-texts";
import { SUMMARY_TEXTS } from "../texts";
import { WAIT } from "@/shared/wait-limit.testing";

const api = vi.hoisted(() => ({ getMonthClosing: vi.fn() }));
const settings = vi.hoisted(() => ({ getCompanySettings: vi.fn() }));
const printed = vi.hoisted(() => ({ print: vi.fn(), saveBlob: vi.fn() }));
vi.mock("../api", async (original) => ({ ...(await original<object>()), financeApi: api }));
vi.mock("@/shared/company/api", () => ({ companyApi: settings }));
vi.mock("@/shared/printing/provider", () => ({ usePrint: () => printed.print }));
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), saveBlob: printed.saveBlob }));
vi.mock("@/shared/format/shop-day", async (original) => ({ ...(await original<object>()), shopToday: () => "2026-03-15" }));

const { MonthClosingPage } = await import("./MonthClosingPage");

const COMPANY = { name: "", tradeName: "Loja do Bairro", cnpj: "11222333000181" };
const row = (group: "in" | "out", categoryName: string, total: number, withInvoice: number): ClosingRow => ({
  group, categoryId: "c-" + categoryName, categoryName, total, withInvoice, withoutInvoice: Math.round((total - withInvoice) * 100) / 100,
});
const text = (node: HTMLElement) => (node.textContent ?? "").replace(/\u00a0/g, " ");
const deferred = <T,>() => {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((done) => (resolve = done));
  return { promise, resolve };
};

beforeEach(() => {
  settings.getCompanySettings.mockResolvedValue(COMPANY);
  api.getMonthClosing.mockResolvedValue([]);
  printed.saveBlob.mockResolvedValue(true);
});
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

describe("MonthClosingPage", () => {
  it("shows each group with its total and the month's balance, summed in centavos", async () => {
    api.getMonthClosing.mockResolvedValue([row("in", "Vendas", 0.1, 0.1), row("in", "Serviços", 0.2, 0), row("out", "Energia", 0.3, 0)]);
    render(<MonthClosingPage />);
    const table = await screen.findByRole("table");
    expect(api.getMonthClosing).toHaveBeenCalledWith("2026-03");
    const lines = within(table).getAllByRole("row").map((tr) => text(tr));
    expect(lines).toEqual([
      "CategoriaTotalCom nota fiscalSem nota fiscal",
      "Entradas",
      "VendasR$ 0,10R$ 0,10R$ 0,00",
      "ServiçosR$ 0,20R$ 0,00R$ 0,20",
      "Total de entradasR$ 0,30R$ 0,10R$ 0,20",
      "Saídas",
      "EnergiaR$ 0,30R$ 0,00R$ 0,30",
      "Total de saídasR$ 0,30R$ 0,00R$ 0,30",
      "Saldo do mêsR$ 0,00R$ 0,10-R$ 0,10",
    ]);
    expect(screen.getByText(T.managementNote)).toBeTruthy();
  });

  it("a month of expenses only: no Entradas on the page, but the printout has both groups and a negative balance", async () => {
    api.getMonthClosing.mockResolvedValue([row("out", "Aluguel", 1500, 1500)]);
    render(<MonthClosingPage />);
    await screen.findByRole("table");
    expect(screen.queryByText(T.groupIn)).toBeNull();
    await userEvent.click(screen.getByRole("button", { name: T.print }));
    expect(printed.print).toHaveBeenCalledTimes(1);
    const [node, options] = printed.print.mock.calls[0] as [ReactNode, unknown];
    // The print function's default paper is A4.
    expect(options).toBeUndefined();
    cleanup();
    const { container } = render(<>{node}</>);
    const doc = text(container);
    expect(doc).toContain("Loja do Bairro");
    expect(doc).toContain("CNPJ 11.222.333/0001-81");
    expect(doc).toContain("Fechamento de Março de 2026");
    expect(doc).toContain("Gerado em 15/03/2026");
    expect(doc).toContain("EntradasTotal de entradasR$ 0,00R$ 0,00R$ 0,00");
    expect(doc).toContain("Saldo do mês-R$ 1.500,00-R$ 1.500,00R$ 0,00");
  });

  it("an empty month says so and its CSV is the header alone, named by the month", async () => {
    render(<MonthClosingPage />);
    await screen.findByText("Março de 2026 ainda não tem lançamento.");
    await userEvent.click(screen.getByRole("button", { name: T.csv }));
    const [blob, name] = printed.saveBlob.mock.calls[0] as [Blob, string];
    expect(name).toBe("fechamento-2026-03.csv");
    expect(blob.type).toBe("text/csv;charset=utf-8");
    expect(await blobTextWithMark(blob)).toBe("\uFEFFGrupo;Categoria;Total;Com nota fiscal;Sem nota fiscal");
  });

  it("drops the answer of a month no longer selected", async () => {
    const march = deferred<ClosingRow[]>();
    api.getMonthClosing.mockImplementation((month: string) => (month === "2026-03" ? march.promise : Promise.resolve([row("in", "Fevereiro só", 5, 5)])));
    render(<MonthClosingPage />);
    await vi.waitFor(() => expect(api.getMonthClosing).toHaveBeenCalledWith("2026-03"), WAIT);
    await userEvent.click(screen.getByRole("button", { name: SUMMARY_TEXTS.previousMonth }));
    await screen.findByText("Fevereiro só");
    await act(async () => march.resolve([row("in", "Março atrasado", 7, 7)]));
    expect(screen.queryByText("Março atrasado")).toBeNull();
    expect(screen.getByText("Fevereiro só")).toBeTruthy();
  });

  it("a failed read of the settings shows the alert, print stays off, and the retry loads", async () => {
    settings.getCompanySettings.mockRejectedValueOnce(new Error("down"));
    render(<MonthClosingPage />);
    const alert = await screen.findByRole("alert");
    expect(text(alert)).toContain("o fechamento");
    expect((screen.getByRole("button", { name: T.print }) as HTMLButtonElement).disabled).toBe(true);
    await userEvent.click(within(alert).getByRole("button"));
    await screen.findByText("Março de 2026 ainda não tem lançamento.");
    expect((screen.getByRole("button", { name: T.print }) as HTMLButtonElement).disabled).toBe(false);
  });
});
