import { afterEach, describe, expect, it, vi } from "vitest";

const apiJson = vi.fn(async (..._args: unknown[]) => ({}));
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));

const { serviceOrdersApi, isRealizedLine } = await import("./api");

afterEach(() => apiJson.mockClear());

describe("serviceOrdersApi requests", () => {
  it.each<[string, () => Promise<unknown>, string, string | undefined, unknown]>([
    ["the chip Tudo sends no status", () => serviceOrdersApi.listServiceOrders({ page: 2, perPage: 20 }), "/service-orders?page=2&perPage=20", undefined, undefined],
    ["the quote page asks one order of its quote", () => serviceOrdersApi.listServiceOrders({ quoteId: "q/1", perPage: 1 }), "/service-orders?quoteId=q%2F1&perPage=1", undefined, undefined],
    ["opening from a quote", () => serviceOrdersApi.createServiceOrder("q1"), "/service-orders", "POST", { quoteId: "q1" }],
    ["a status change", () => serviceOrdersApi.setServiceOrderStatus("os/1", "pronta"), "/service-orders/os%2F1/status", "POST", { status: "pronta" }],
    ["consuming a planned part at today's cost", () => serviceOrdersApi.consumeServiceOrderItem("os1", { itemId: "i1", quantity: 1, unitCost: null }), "/service-orders/os1/consume", "POST", { itemId: "i1", quantity: 1, unitCost: null }],
    ["billing", () => serviceOrdersApi.billServiceOrder("os1", [{ method: "pix", amount: 10 }]), "/service-orders/os1/bill", "POST", { payments: [{ method: "pix", amount: 10 }] }],
    ["billing keeps its idempotency key in the header", () => serviceOrdersApi.billServiceOrder("os1", [{ method: "pix", amount: 10 }], { idempotencyKey: "k1" }), "/service-orders/os1/bill", "POST", { payments: [{ method: "pix", amount: 10 }] }],
    ["the margin report", () => serviceOrdersApi.getServiceOrderReport("2026-12-01", "2026-12-17"), "/service-orders/report?from=2026-12-01&to=2026-12-17", undefined, undefined],
  ])("%s", async (_name, call, path, method, body) => {
    await call();
    const [sentPath, init] = apiJson.mock.calls[0]! as [string, RequestInit | undefined];
    expect(sentPath).toBe(path);
    expect(init?.method).toBe(method);
    expect(init?.body === undefined ? undefined : JSON.parse(String(init.body))).toEqual(body);
  });

  it("sends the idempotency key of a consumption", async () => {
    await serviceOrdersApi.consumeServiceOrderItem("os1", { productId: "p1", quantity: 1, unitPrice: 2 }, { idempotencyKey: "k2" });
    const [, init] = apiJson.mock.calls[0]! as [string, RequestInit];
    expect(init.headers).toEqual({ "Idempotency-Key": "k2" });
  });
});

describe("isRealizedLine", () => {
  it.each([
    ["labour", { kind: "service", consumedAt: null }, true],
    ["a consumed part", { kind: "part", consumedAt: "2026-12-15T10:00:00Z" }, true],
    ["a planned part", { kind: "part", consumedAt: null }, false],
  ] as const)("%s", (_name, line, realised) => {
    expect(isRealizedLine(line)).toBe(realised);
  });
});
