// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { TwoPartCalculation } from "../records";
import { CALCULATIONS_TEXTS as T } from "../texts";

const api = {
  listTwoPartCalculations: vi.fn<(filters: Record<string, unknown>) => Promise<{ data: TwoPartCalculation[]; total: number }>>(),
  getTwoPartCalculation: vi.fn<(id: string) => Promise<TwoPartCalculation>>(),
};
vi.mock("../api", async (original) => {
  const actual = await original<typeof import("../api")>();
  return { ...actual, twoPartBillingApi: { ...actual.twoPartBillingApi, ...api } };
});

const { ToastProvider } = await import("@/shared/store-context");
const { CalculationsTab } = await import("./CalculationsTab");

const calculation = (fields: Partial<TwoPartCalculation> = {}): TwoPartCalculation => ({
  id: "calc-1", source: "pedido", sourceNumber: "2070", customer: { name: "João da Silva" }, sellerName: "Rui Prado", factorPercent: 25, invoiceNumber: null,
  createdByName: "Ana Souza", createdAt: "2026-03-01T15:00:00Z", orderTotal: 1000, nfPart: 250, nfStatus: "cobrada", nfMethod: "pix", ipi: null, balance: 750,
  balanceStatus: "a_cobrar", balanceMethod: null, balanceFiscalDocument: null, notes: [], ...fields,
});

const onSelect = vi.fn();
const open = (selectedId: string | null = null) =>
  render(
    <ToastProvider>
      <CalculationsTab selectedId={selectedId} onSelect={onSelect} />
    </ToastProvider>,
  );

beforeEach(() => {
  Object.values(api).forEach((mock) => mock.mockReset());
  onSelect.mockReset();
});
afterEach(cleanup);

describe("CalculationsTab", () => {
  it("says how to start when nothing is kept, and that nothing matches once a filter is set; the period goes as local midnights", async () => {
    api.listTwoPartCalculations.mockResolvedValue({ data: [], total: 0 });
    open();
    await screen.findByText(T.empty);
    expect(screen.queryByRole("button", { name: T.clear })).toBeNull();
    fireEvent.change(screen.getByLabelText(T.from), { target: { value: "2026-03-01" } });
    fireEvent.change(screen.getByLabelText(T.to), { target: { value: "2026-03-31" } });
    fireEvent.change(screen.getByLabelText(T.search), { target: { value: " João " } });
    await screen.findByText(T.emptyFiltered);
    await waitFor(() =>
      expect(api.listTwoPartCalculations).toHaveBeenLastCalledWith({
        search: "João", seller: undefined, minTotal: undefined, maxTotal: undefined,
        from: new Date(2026, 2, 1).toISOString(), to: new Date(2026, 3, 1).toISOString(), page: 1, perPage: 20,
      }),
      // The list waits 300 ms after the last change; a loaded machine takes longer.
      { timeout: 10_000 },
    );
    fireEvent.click(screen.getByRole("button", { name: T.clear }));
    await screen.findByText(T.empty);
  });

  it("lists each sale with its parts' status and opens the chosen one with the charge only of the part still to charge", async () => {
    api.listTwoPartCalculations.mockResolvedValue({ data: [calculation()], total: 1 });
    api.getTwoPartCalculation.mockResolvedValue(calculation());
    open("calc-1");
    fireEvent.click(await screen.findByRole("button", { name: "Pedido 2070" }));
    expect(onSelect).toHaveBeenCalledWith("calc-1");
    expect(screen.getAllByText("Cobrada (Pix)").length).toBeGreaterThan(0);
    await screen.findByText(T.heading("Pedido", "2070", "João da Silva"));
    expect(document.body.textContent).toContain("25% na nota · calculado por Ana Souza em");
    expect(screen.queryByRole("button", { name: T.chargeNf })).toBeNull();
    expect(screen.getByRole("button", { name: T.chargeBalance })).toBeTruthy();
    expect(screen.getByText(T.noNotes)).toBeTruthy();
    expect((screen.getByRole("button", { name: T.addNote }) as HTMLButtonElement).disabled).toBe(true);
  });
});
