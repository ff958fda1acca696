import { afterEach, describe, expect, it, vi } from "vitest";

const apiJson = vi.fn(async (..._args: unknown[]): Promise<unknown> => ({}));
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));

const { financeApi } = await import("./api");

afterEach(() => apiJson.mockClear());

describe("financeApi requests", () => {
  it.each<[string, () => Promise<unknown>, string, string | undefined, unknown]>([
    ["the summary without a month sends no query", () => financeApi.getFinanceSummary(), "/finance/summary", undefined, undefined],
    ["the summary of a month", () => financeApi.getFinanceSummary("2026-03"), "/finance/summary?month=2026-03", undefined, undefined],
    ["leaf income categories", () => financeApi.listFinanceCategories({ direction: "in", leavesOnly: true }), "/finance/categories?direction=in&leavesOnly=true", undefined, undefined],
    ["due soon", () => financeApi.listInstallments({ dueTo: "2026-03-17", pending: true, perPage: 5 }), "/finance/installments?dueTo=2026-03-17&pending=true&perPage=5", undefined, undefined],
    ["the start-date change", () => financeApi.setFinanceStartDate("2026-03-01"), "/finance/setup/start-date", "PATCH", { financeStartedAt: "2026-03-01" }],
    ["a recurrence id is one segment", () => financeApi.pauseRecurrence("r/1?x"), "/finance/recurrences/r%2F1%3Fx/pause", "POST", undefined],
    ["a title id", () => financeApi.getTitleRemoval("../t"), "/finance/titles/..%2Ft/removal", undefined, undefined],
    ["a title deleted", () => financeApi.deleteTitle("t 1"), "/finance/titles/t%201", "DELETE", undefined],
    ["a settlement reversed", () => financeApi.reverseSettlement("s#1", "engano"), "/finance/settlements/s%231/reversal", "POST", { reason: "engano" }],
    ["a title cancelled", () => financeApi.cancelTitle("t1", "dobro"), "/finance/titles/t1/cancel", "POST", { reason: "dobro" }],
  ])("%s", async (_name, call, path, method, body) => {
    await call();
    const [sentPath, init] = apiJson.mock.calls[0]! as [string, RequestInit | undefined];
    expect(sentPath).toBe(path);
    expect(init?.method).toBe(method);
    expect(init?.body === undefined ? undefined : JSON.parse(init.body as string)).toEqual(body);
  });
});
