import { afterEach, describe, expect, it, vi } from "vitest";

const apiJson = vi.fn(async (..._args: unknown[]) => ({}));
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));

const { importApi } = await import("./api");

afterEach(() => apiJson.mockClear());

const file = new File(["a;b"], "planilha.csv", { type: "text/csv" });
const options = { mapping: { name: 0 }, updateExisting: false };

describe("importApi", () => {
  it.each<[string, () => Promise<unknown>, string, string | null, Record<string, string> | undefined]>([
    ["parse sends the file alone", () => importApi.parse("products", file), "/imports/products/parse", null, undefined],
    ["preview sends the options as JSON", () => importApi.preview("customers", file, options), "/imports/customers/preview", JSON.stringify(options), undefined],
    ["commit carries its idempotency key", () => importApi.commit("titles", file, options, "k1"), "/imports/titles/commit", JSON.stringify(options), { "Idempotency-Key": "k1" }],
  ])("%s", async (_name, call, path, sentOptions, headers) => {
    await call();
    const [sentPath, init] = apiJson.mock.calls[0]! as [string, RequestInit];
    expect([sentPath, init.method, init.headers]).toEqual([path, "POST", headers]);
    const form = init.body as FormData;
    expect((form.get("file") as File).name).toBe("planilha.csv");
    expect(form.get("options")).toBe(sentOptions);
  });

  it("the kind goes in as one encoded segment", async () => {
    await importApi.parse("a/b" as never, file);
    expect(apiJson.mock.calls[0]![0]).toBe("/imports/a%2Fb/parse");
  });
});
