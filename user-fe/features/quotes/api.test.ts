import { afterEach, describe, expect, it, vi } from "vitest";

const apiJson = vi.fn(async (..._args: unknown[]) => ({}));
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));

const { quotesApi, quoteActionsFrom, quoteStatusAfter, quoteValidUntil } = await import("./api");

afterEach(() => apiJson.mockClear());

describe("quotesApi requests", () => {
  it.each<[string, () => Promise<unknown>, string, string | undefined]>([
    ["the chip Tudo sends no status", () => quotesApi.listQuotes({ page: 2, perPage: 20 }), "/quotes?page=2&perPage=20", undefined],
    ["a status filter", () => quotesApi.listQuotes({ status: "sent" }), "/quotes?status=sent", undefined],
    ["an id becomes one segment", () => quotesApi.getQuote("q/1"), "/quotes/q%2F1", undefined],
    ["update", () => quotesApi.updateQuote("q1", {} as never), "/quotes/q1", "PATCH"],
    ["reopen", () => quotesApi.reopenQuote("q1"), "/quotes/q1/reopen", "POST"],
    ["the conversion preview", () => quotesApi.getConversionPreview("q1"), "/quotes/q1/conversion-preview", undefined],
  ])("%s", async (_name, call, path, method) => {
    await call();
    const [sentPath, init] = apiJson.mock.calls[0]! as [string, RequestInit | undefined];
    expect(sentPath).toBe(path);
    expect(init?.method).toBe(method);
  });

  it("the public quote is asked as a public endpoint, its token encoded", async () => {
    await quotesApi.getPublicQuote("a b/c");
    expect(apiJson.mock.calls[0]).toEqual(["/quotes/public/a%20b%2Fc", {}, { publicEndpoint: true }]);
  });

  it("a conversion carries its idempotency key", async () => {
    await quotesApi.convertQuote("q1", { payments: [{ method: "pix", amount: 10 }], emitNFCe: false, stockPurchases: [] }, { idempotencyKey: "k1" });
    const [, init] = apiJson.mock.calls[0]! as [string, RequestInit];
    expect(init.headers).toEqual({ "Idempotency-Key": "k1" });
  });
});

describe("quote status machine", () => {
  it.each([
    ["draft", ["edit", "send", "duplicate"]],
    ["sent", ["approve", "reject", "reopen", "duplicate"]],
    ["approved", ["reopen", "convertToSale", "openServiceOrder", "duplicate"]],
    ["rejected", ["reopen", "duplicate"]],
    ["expired", ["reopen", "duplicate"]],
    ["converted", ["duplicate"]],
  ] as const)("from %s the interface offers %j", (status, actions) => {
    expect(quoteActionsFrom(status)).toEqual(actions);
  });

  it("a forbidden action leads nowhere, duplicating makes a new quote", () => {
    expect(quoteStatusAfter("converted", "reopen")).toBeNull();
    expect(quoteStatusAfter("sent", "reopen")).toBe("draft");
    expect(quoteStatusAfter("approved", "duplicate")).toBeNull();
  });

  it("a longer ISO validity is cut to its date", () => {
    expect(quoteValidUntil({ validUntil: "2026-12-31T03:00:00.000Z" })).toBe("2026-12-31");
  });
});
