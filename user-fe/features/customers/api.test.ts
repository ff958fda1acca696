import { afterEach, describe, expect, it, vi } from "vitest";

const apiJson = vi.fn(async (..._args: unknown[]) => ({}));
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));

const { customersApi } = await import("./api");

afterEach(() => apiJson.mockClear());

describe("customersApi requests", () => {
  it.each<[string, () => Promise<unknown>, string, string | undefined]>([
    ["an empty search sends no search", () => customersApi.listCustomers({ search: "", page: 1, perPage: 10 }), "/customers?page=1&perPage=10", undefined],
    ["archived only when true", () => customersApi.listCustomers({ archived: false, type: "PF" }), "/customers?type=PF", undefined],
    ["the quick search", () => customersApi.searchCustomers("jo ão"), "/customers/search?q=jo%20%C3%A3o", undefined],
    ["sales with perPage 50", () => customersApi.listCustomerSales("c/1", { perPage: 50 }), "/customers/c%2F1/sales?perPage=50", undefined],
    ["restore", () => customersApi.restoreCustomer("c1"), "/customers/c1/restore", "POST"],
    ["asset removal", () => customersApi.deleteCustomerAsset("c1", "a1"), "/customers/c1/assets/a1", "DELETE"],
  ])("%s", async (_name, call, path, method) => {
    await call();
    const [sentPath, init] = apiJson.mock.calls[0]! as [string, RequestInit | undefined];
    expect(sentPath).toBe(path);
    expect(init?.method).toBe(method);
  });
});
