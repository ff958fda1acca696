// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { TwoPartSimulation } from "../records";
import { CALCULATE_TEXTS as T } from "../texts";

const api = {
  simulateTwoPart: vi.fn<(input: unknown) => Promise<TwoPartSimulation>>(),
  saveTwoPartCalculation: vi.fn<(input: unknown) => Promise<{ id: string }>>(),
  listBlingSellers: vi.fn(async () => []),
};
vi.mock("../api", async (original) => {
  const actual = await original<typeof import("../api")>();
  return { ...actual, twoPartBillingApi: { ...actual.twoPartBillingApi, ...api } };
});

const { ToastProvider } = await import("@/shared/store-context");
const { CalculateTab } = await import("./CalculateTab");

const simulation = (fields: Partial<TwoPartSimulation> = {}): TwoPartSimulation => ({
  source: "pedido", number: "2070", date: "2026-03-01", customer: { name: "João da Silva" }, factorPercent: 12.5, invoiceNumber: null,
  lines: [{ code: "CAD-10", quantity: 4, unitPrice: 250, nfUnitPrice: 31.25, nfTotal: 125 }],
  orderTotal: 1000, nfPart: 125, ipi: null, balance: 875, issues: [], ...fields,
});

const onSaved = vi.fn();
function open() {
  render(
    <ToastProvider>
      <CalculateTab onSaved={onSaved} />
    </ToastProvider>,
  );
}
const type = (label: string, value: string) => fireEvent.change(screen.getByLabelText(label), { target: { value } });
const calculate = () => fireEvent.click(screen.getByRole("button", { name: T.submit }));
const shown = () => document.body.textContent!.replace(/\u00a0/g, " ");

beforeEach(() => {
  Object.values(api).forEach((mock) => mock.mockReset());
  api.listBlingSellers.mockResolvedValue([]);
  onSaved.mockReset();
});
afterEach(cleanup);

describe("CalculateTab", () => {
  it.each([["0"], ["120"], [""]])("refuses the percentage %j without asking the back-end", (percent) => {
    open();
    type("Número do pedido", "2070");
    type(T.percentLabel, percent);
    calculate();
    expect(screen.getAllByRole("alert").map((alert) => alert.textContent)).toContain(T.badPercent);
    expect(api.simulateTwoPart).not.toHaveBeenCalled();
  });

  it("sends 12,5 as 12.5 and shows the parts; with no number it asks for one", async () => {
    open();
    calculate();
    expect(screen.getByRole("alert").textContent).toBe(T.noNumber);
    api.simulateTwoPart.mockResolvedValue(simulation());
    type("Número do pedido", "20a70");
    type(T.percentLabel, "12,5%");
    calculate();
    await screen.findByText("Pedido 2070 · João da Silva");
    expect(api.simulateTwoPart).toHaveBeenCalledWith({ source: "pedido", number: "2070", factorPercent: 12.5 });
    expect(shown()).toContain("01/03/2026 · 12,5% na nota");
    expect(shown()).toContain(T.withoutIpi);
    expect(screen.getByRole("group", { name: T.balance }).textContent!.replace(/\u00a0/g, " ")).toContain("R$ 875,00");
  });

  it("from the issued NF sends no percentage and says where the values come from", async () => {
    open();
    fireEvent.change(screen.getByLabelText(T.sourceLabel), { target: { value: "nota" } });
    expect(screen.getByText(T.fromInvoice)).toBeTruthy();
    expect(screen.queryByLabelText(T.percentLabel)).toBeNull();
    api.simulateTwoPart.mockResolvedValue(simulation({ source: "nota", factorPercent: null, invoiceNumber: "1234", ipi: 93 }));
    type("Número do pedido", "2069");
    calculate();
    await waitFor(() => expect(shown()).toContain(T.withIpi("R$ 93,00")));
    expect(api.simulateTwoPart).toHaveBeenCalledWith({ source: "nota", number: "2069" });
  });

  it.each<[string, { code: string; severity: string }[], boolean]>([
    ["only a price divergence", [{ code: "price_mismatch", severity: "blocking" }], true],
    ["another blocking divergence", [{ code: "price_mismatch", severity: "blocking" }, { code: "item_not_on_order", severity: "blocking" }], false],
  ])("with %s the calculation may be saved or not", async (_name, issues, allowed) => {
    api.simulateTwoPart.mockResolvedValue(simulation({ issues: issues.map((issue) => ({ ...issue, message: issue.code })) }));
    open();
    type("Número do pedido", "2070");
    type(T.percentLabel, "25");
    calculate();
    const save = (await screen.findByRole("button", { name: T.save })) as HTMLButtonElement;
    expect(save.disabled).toBe(!allowed);
    expect(screen.queryByText(T.saveBlocked) === null).toBe(allowed);
  });

  it("saves with the note only when one was written, then hands over the new calculation", async () => {
    api.simulateTwoPart.mockResolvedValue(simulation());
    api.saveTwoPartCalculation.mockResolvedValue({ id: "calc-1" });
    open();
    type("Número do pedido", "2070");
    type(T.percentLabel, "12,5");
    calculate();
    fireEvent.click(await screen.findByRole("button", { name: T.save }));
    await waitFor(() => expect(onSaved).toHaveBeenCalledWith("calc-1"));
    expect(api.saveTwoPartCalculation).toHaveBeenLastCalledWith({ source: "pedido", number: "2070", factorPercent: 12.5 });
    expect(screen.getByText(T.saved)).toBeTruthy();
    expect(screen.queryByRole("button", { name: T.save })).toBeNull();

    calculate();
    fireEvent.change(await screen.findByLabelText(T.noteLabel), { target: { value: "sinal em Pix" } });
    fireEvent.click(await screen.findByRole("button", { name: T.save }));
    await waitFor(() => expect(api.saveTwoPartCalculation).toHaveBeenLastCalledWith({ source: "pedido", number: "2070", factorPercent: 12.5, note: "sinal em Pix" }));
  });
});
