// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import { useEffect } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { NOT_STARTED_TEXTS as T } from "../texts";
import { LOCAL_KEYS } from "@/shared/config";
import { WAIT } from "@/shared/wait-limit.testing";

const api = vi.hoisted(() => ({ getFinanceSetup: vi.fn() }));
vi.mock("../api", async (original) => ({ ...(await original<object>()), financeApi: api }));

const { FinanceStartedGate } = await import("./FinanceStartedGate");
const { askFinanceSetup } = await import("../started");

const setup = (configured: boolean) => ({ configured, financeStartedAt: configured ? "2026-03-01" : null, backfill: { salesCount: 0, salesTotal: 0 } });

// A page that asks for its rows when it mounts, as the finance pages do.
function AccountsPage({ ask }: { ask: () => void }) {
  useEffect(ask, [ask]);
  return <p>contas</p>;
}

afterEach(() => {
  cleanup();
  vi.clearAllMocks();
  localStorage.clear();
});

describe("a finance page before and after the finance is started", () => {
  // Each case in a store of its own: what a tab has seen is kept per store.
  it.each([
    ["a tab that has not seen the finance started waits on the set-up, the page not yet asking", "store-new", false, 0],
    ["a tab that has seen it started runs the page at once, its data asked beside the set-up", "store-seen", true, 1],
  ])("%s", async (_case, storeId, seenBefore, pageAsks) => {
    localStorage.setItem(LOCAL_KEYS.user, JSON.stringify({ storeId }));
    if (seenBefore) {
      api.getFinanceSetup.mockResolvedValueOnce(setup(true));
      await askFinanceSetup();
    }
    api.getFinanceSetup.mockClear();
    api.getFinanceSetup.mockReturnValue(new Promise(() => {}));
    const ask = vi.fn();
    render(<FinanceStartedGate><AccountsPage ask={ask} /></FinanceStartedGate>);
    expect(api.getFinanceSetup).toHaveBeenCalledTimes(1);
    expect(ask).toHaveBeenCalledTimes(pageAsks);
    expect(screen.queryByText("contas") !== null).toBe(seenBefore);
    expect(screen.queryByText(T.title)).toBeNull();
  });

  it("a tab that has seen the finance started still points to the first step when the set-up says it is not", async () => {
    localStorage.setItem(LOCAL_KEYS.user, JSON.stringify({ storeId: "store-reset" }));
    api.getFinanceSetup.mockResolvedValueOnce(setup(true));
    await askFinanceSetup();
    api.getFinanceSetup.mockResolvedValue(setup(false));
    render(<FinanceStartedGate><p>contas</p></FinanceStartedGate>);
    await screen.findByRole("heading", { name: T.title }, WAIT);
    expect(screen.queryByText("contas")).toBeNull();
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
    await screen.findByText("contas", undefined, WAIT);
    expect(screen.queryByText(T.title)).toBeNull();
  });
});
