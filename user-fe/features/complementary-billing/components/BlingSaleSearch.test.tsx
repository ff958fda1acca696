// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { BlingSaleQuery, BlingSaleRow, TwoPartSimulation } from "../records";
import { CALCULATE_TEXTS as C, SEARCH_TEXTS as T } from "../texts";

const api = {
  listBlingSellers: vi.fn(async () => [{ id: 2, name: "Rui Prado" }]),
  searchBlingSales: vi.fn<(query: BlingSaleQuery) => Promise<{ rows: BlingSaleRow[]; truncated: boolean }>>(),
  simulateTwoPart: vi.fn<(input: unknown) => Promise<TwoPartSimulation>>(),
};
vi.mock("../api", async (original) => {
  const actual = await original<typeof import("../api")>();
  return { ...actual, twoPartBillingApi: { ...actual.twoPartBillingApi, ...api } };
});

const { ToastProvider } = await import("@/shared/store-context");
const { CalculateTab } = await import("./CalculateTab");

const row: BlingSaleRow = { source: "proposta", number: "512", date: "2026-03-01", customerName: null, document: "52998224725", total: 2500, situation: "Aprovada" };

beforeEach(() => {
  api.searchBlingSales.mockReset();
  api.simulateTwoPart.mockReset();
});
afterEach(cleanup);

describe("BlingSaleSearch", () => {
  it("searches proposals with the typed filters only, and a picked row without a percentage puts the focus on it", async () => {
    api.searchBlingSales.mockResolvedValue({ rows: [row], truncated: true });
    render(<ToastProvider><CalculateTab onSaved={() => {}} /></ToastProvider>);
    fireEvent.change(screen.getByLabelText(C.sourceLabel), { target: { value: "proposta" } });
    fireEvent.click(screen.getByRole("button", { name: C.openSearch }));
    const region = await screen.findByRole("region", { name: T.region });
    await screen.findByLabelText(T.seller);
    fireEvent.change(screen.getByLabelText(T.query), { target: { value: "  silva " } });
    fireEvent.change(screen.getByLabelText(T.seller), { target: { value: "2" } });
    fireEvent.change(screen.getByLabelText(T.from), { target: { value: "2026-01-01" } });
    fireEvent.change(screen.getByLabelText(T.to), { target: { value: "2026-03-31" } });
    fireEvent.click(screen.getByRole("button", { name: T.submit }));
    const pick = await screen.findByRole("button", { name: T.calculateProposal("512") });
    expect(api.searchBlingSales).toHaveBeenCalledWith({ source: "proposta", q: "silva", sellerId: 2, minTotal: undefined, maxTotal: undefined, from: "2026-01-01", to: "2026-03-31" });
    expect(region.textContent).toContain(T.noName);
    expect(region.textContent).toContain("529.982.247-25");
    expect(region.textContent).toContain("Aprovada");
    expect(screen.getByText(T.truncated)).toBeTruthy();

    fireEvent.click(pick);
    expect(document.activeElement).toBe(screen.getByLabelText(C.percentLabel));
    expect((screen.getByLabelText("Número da proposta") as HTMLInputElement).value).toBe("512");
    expect(api.simulateTwoPart).not.toHaveBeenCalled();

    fireEvent.change(screen.getByLabelText(C.percentLabel), { target: { value: "30" } });
    api.simulateTwoPart.mockReturnValue(new Promise(() => {}));
    fireEvent.click(pick);
    await waitFor(() => expect(api.simulateTwoPart).toHaveBeenCalledWith({ source: "proposta", number: "512", factorPercent: 30 }));
  });

  it("says when Bling has nothing for the filters", async () => {
    api.searchBlingSales.mockResolvedValue({ rows: [], truncated: false });
    render(<ToastProvider><CalculateTab onSaved={() => {}} /></ToastProvider>);
    fireEvent.click(screen.getByRole("button", { name: C.openSearch }));
    fireEvent.click(await screen.findByRole("button", { name: T.submit }));
    await screen.findByText(T.empty);
    expect(api.searchBlingSales.mock.calls[0]![0].source).toBe("pedido");
    expect(screen.getByRole("button", { name: C.closeSearch })).toBeTruthy();
  });
});
