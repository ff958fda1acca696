// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import { useEffect } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { NOT_STARTED_TEXTS as T } from "../texts";
import { WAIT } from "@/shared/wait-limit.testing";

const api = vi.hoisted(() => ({ getFinanceSetup: vi.fn() }));
vi.mock("../api", async (original) => ({ ...(await original<object>()), financeApi: api }));

const { FinanceStartedGate } = await import("./FinanceStartedGate");

const setup = (configured: boolean) => ({ configured, financeStartedAt: configured ? "2026-03-01" : null, backfill: { salesCount: 0, salesTotal: 0 } });

// A page that asks for its rows when it mounts, as the finance pages do.
function AccountsPage({ ask }: { ask: () => void }) {
  useEffect(ask, [ask]);
  return <p>contas</p>;
}

afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

describe("a finance page before and after the finance is started", () => {
  it("asks for the page's data beside the set-up, showing neither until the set-up answers", () => {
    api.getFinanceSetup.mockReturnValue(new Promise(() => {}));
    const ask = vi.fn();
    render(<FinanceStartedGate><AccountsPage ask={ask} /></FinanceStartedGate>);
    expect(api.getFinanceSetup).toHaveBeenCalledTimes(1);
    expect(ask).toHaveBeenCalledTimes(1);
    expect(screen.queryByText("contas")?.closest("[hidden]")).toBeTruthy();
    expect(screen.queryByText(T.title)).toBeNull();
  });

  it("points to the first step, and no longer holds the page, while the finance is not started", async () => {
    api.getFinanceSetup.mockResolvedValue(setup(false));
    render(<FinanceStartedGate><p>contas</p></FinanceStartedGate>);
    const link = await screen.findByRole("link", { name: T.start }, WAIT);
    expect(link.getAttribute("href")).toMatch(/^\/financeiro\/?$/);
    expect(screen.getByRole("heading", { name: T.title })).toBeTruthy();
    expect(screen.queryByText("contas")).toBeNull();
  });

  it.each([
    ["once the finance is started", () => api.getFinanceSetup.mockResolvedValue(setup(true))],
    ["when the set-up cannot be read (the page shows its own load error)", () => api.getFinanceSetup.mockRejectedValue(new Error("offline"))],
  ])("shows the page %s", async (_when, arrange) => {
    arrange();
    render(<FinanceStartedGate><p>contas</p></FinanceStartedGate>);
    await vi.waitFor(() => expect(screen.getByText("contas").closest("[hidden]")).toBeNull(), WAIT);
    expect(screen.queryByText(T.title)).toBeNull();
  });
});
