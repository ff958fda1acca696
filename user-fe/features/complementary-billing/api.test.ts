import { afterEach, describe, expect, it, vi } from "vitest";

const apiJson = vi.fn(async (..._args: unknown[]): Promise<unknown> => ({}));
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));

const { twoPartBillingApi } = await import("./api");

afterEach(() => apiJson.mockClear());

describe("twoPartBillingApi's charges", () => {
  it.each<[string, () => Promise<unknown>, string, unknown]>([
    [
      "a part by boleto or Pix",
      () => twoPartBillingApi.chargeTwoPartPart("calc/1", { part: "nf", method: "boleto", categoryId: "c1", dueDate: "2099-04-10" }, "k-1"),
      "/complementary-billing/two-parts/calc%2F1/charges",
      { part: "nf", method: "boleto", categoryId: "c1", dueDate: "2099-04-10" },
    ],
    [
      "the NF part by the site's boletos",
      () => twoPartBillingApi.attachSiteBoletos("calc/1", ["2753", "2754"], "c1", "k-1"),
      "/complementary-billing/two-parts/calc%2F1/attach-bb",
      { boletos: ["2753", "2754"], categoryId: "c1" },
    ],
  ])("%s is sent under its idempotency key", async (_name, call, path, body) => {
    await call();
    const [sentPath, init] = apiJson.mock.calls[0]! as [string, RequestInit];
    expect(sentPath).toBe(path);
    expect(init).toMatchObject({ method: "POST", headers: { "Idempotency-Key": "k-1" } });
    expect(JSON.parse(init.body as string)).toEqual(body);
  });
});
