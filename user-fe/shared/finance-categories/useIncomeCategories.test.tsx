// @vitest-environment jsdom
import { act, cleanup, renderHook, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { FinanceCategory } from "@/shared/records";

const listFinanceCategories = vi.hoisted(() => vi.fn());
vi.mock("./api", () => ({ financeCategoriesApi: { listFinanceCategories } }));
const { useIncomeCategories } = await import("./useIncomeCategories");

const category = (id: string, active: boolean): FinanceCategory => ({ id, name: id, direction: "in", parentId: "g", active });

afterEach(() => {
  cleanup();
  listFinanceCategories.mockReset();
});

describe("useIncomeCategories", () => {
  it("asks for income leaves and keeps the active ones", async () => {
    listFinanceCategories.mockResolvedValue([category("vendas", true), category("antiga", false)]);
    const { result } = renderHook(() => useIncomeCategories());
    await waitFor(() => expect(result.current.map((found) => found.id)).toEqual(["vendas"]));
    expect(listFinanceCategories).toHaveBeenCalledWith({ direction: "in", leavesOnly: true });
  });

  it("asks nothing while disabled, and drops an answer that arrives after it was disabled", async () => {
    let answer!: (value: FinanceCategory[]) => void;
    listFinanceCategories.mockReturnValue(new Promise((resolve) => (answer = resolve)));
    const { result, rerender } = renderHook(({ enabled }) => useIncomeCategories(enabled), { initialProps: { enabled: true } });
    rerender({ enabled: false });
    await act(async () => answer([category("vendas", true)]));
    expect(result.current).toEqual([]);
    expect(listFinanceCategories).toHaveBeenCalledTimes(1);
  });

  it("a failure leaves the list empty", async () => {
    listFinanceCategories.mockRejectedValue(new Error("down"));
    const { result } = renderHook(() => useIncomeCategories());
    await act(async () => {});
    expect(result.current).toEqual([]);
  });
});
