import { afterEach, describe, expect, it, vi } from "vitest";

const apiJson = vi.fn(async (..._args: unknown[]): Promise<unknown> => ({}));
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));

const { blingApi } = await import("./api");
const { followBlingAuthorisation, safeBlingAuthorisationUrl, BLING_UNSAFE_ADDRESS_MESSAGE } = await import("./authorisation");

afterEach(() => {
  apiJson.mockReset();
  apiJson.mockResolvedValue({});
});

const sent = (call = 0) => ({ path: apiJson.mock.calls[call]![0] as string, init: apiJson.mock.calls[call]![1] as RequestInit | undefined });

describe("blingApi requests", () => {
  it.each<[string, () => Promise<unknown>, string, string | undefined]>([
    ["the status", () => blingApi.getBlingStatus(), "/bling/status", undefined],
    ["the authorisation page", () => blingApi.startBlingConnection(), "/bling/connect", undefined],
    ["the application", () => blingApi.saveBlingApp({ clientSecret: "s" }), "/bling/app", "PUT"],
    ["the disconnection", () => blingApi.disconnectBling(), "/bling/connection", "DELETE"],
    ["the issued charges", () => blingApi.listComplementaryCharges(), "/complementary-billing/charges", undefined],
    ["an order number as one segment", () => blingApi.getComplementaryOrder("20/69?x"), "/complementary-billing/orders/20%2F69%3Fx", undefined],
    ["an NF number without a unit", () => blingApi.getComplementaryInvoice("1500", { unit: "" }), "/complementary-billing/invoices/1500", undefined],
    ["an NF number in one unit", () => blingApi.getComplementaryInvoice("1500", { unit: "filial" }), "/complementary-billing/invoices/1500?unit=filial", undefined],
    ["a candidate's id", () => blingApi.getComplementaryInvoice("1500", { id: "nf/1&a" }), "/complementary-billing/invoices/1500?id=nf%2F1%26a", undefined],
  ])("%s", async (_name, call, path, method) => {
    await call();
    expect(sent().path).toBe(path);
    expect(sent().init?.method).toBe(method);
  });

  it("charging an order's balance sends its body under the idempotency key, and a dotted number is refused before any request", async () => {
    const input = { fiscalDocument: "NFS-e 12", accepted: true as const, categoryId: "c1", dueDate: "2099-01-10" };
    await blingApi.saveComplementaryOrder("2069", input, { idempotencyKey: "k-1" });
    expect(sent().path).toBe("/complementary-billing/orders/2069");
    expect(sent().init).toMatchObject({ method: "POST", headers: { "Idempotency-Key": "k-1" } });
    expect(JSON.parse(sent().init!.body as string)).toEqual(input);
    expect(() => blingApi.getComplementaryOrder("..")).toThrow(TypeError);
  });
});

describe("following Bling's authorisation page", () => {
  it.each<[unknown, string | null]>([
    ["https://www.bling.test/oauth?client_id=a&state=b", "https://www.bling.test/oauth?client_id=a&state=b"],
    ["http://www.bling.test/oauth", null],
    ["javascript:alert(1)", null],
    ["/configuracoes", null],
    ["HTTPS://BLING.TEST/x", "https://bling.test/x"],
    ["", null],
    [undefined, null],
  ])("%s", (url, expected) => {
    expect(safeBlingAuthorisationUrl(url)).toBe(expected);
  });

  it("goes to an https page and refuses any other without leaving", async () => {
    const go = vi.fn();
    apiJson.mockResolvedValueOnce({ url: "https://bling.test/authorize?state=1" });
    await followBlingAuthorisation(go);
    expect(go).toHaveBeenCalledWith("https://bling.test/authorize?state=1");

    go.mockClear();
    apiJson.mockResolvedValueOnce({ url: "http://bling.test/authorize" });
    await expect(followBlingAuthorisation(go)).rejects.toThrow(BLING_UNSAFE_ADDRESS_MESSAGE);
    expect(go).not.toHaveBeenCalled();
  });
});
