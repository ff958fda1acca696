import { afterEach, describe, expect, it, vi } from "vitest";

const apiJson = vi.fn(async (..._args: unknown[]): Promise<unknown> => ({}));
const apiText = vi.fn(async (..._args: unknown[]): Promise<string> => "");
const apiBlob = vi.fn(async (..._args: unknown[]): Promise<unknown> => ({ blob: new Blob(), filename: null }));
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson, apiText, apiBlob }));

const { ApiError, NetworkError } = await import("@/shared/api");
const { billingApi } = await import("./api");
const { registerTitleBoletosOnce, registerInstallmentBoletoOnce } = await import("./registration");
const { apiBaseUrl } = await import("@/shared/config");

afterEach(() => {
  apiJson.mockReset();
  apiJson.mockResolvedValue({});
  apiText.mockReset();
  apiBlob.mockClear();
});

const sentPath = (mock: typeof apiJson, call = 0) => mock.mock.calls[call]![0] as string;
const sentInit = (mock: typeof apiJson, call = 0) => mock.mock.calls[call]![1] as RequestInit | undefined;

describe("billingApi requests", () => {
  it.each<[string, () => Promise<unknown>, typeof apiJson, string, string | undefined]>([
    ["a title id becomes one segment", () => billingApi.previewTitleBoletos("t/1?x"), apiJson, "/billing/titles/t%2F1%3Fx/preview", undefined],
    ["registering a title's boletos", () => billingApi.registerTitleBoletos("t1"), apiJson, "/billing/titles/t1/boletos", "POST"],
    ["an installment id", () => billingApi.registerInstallmentBoleto("../i"), apiJson, "/billing/installments/..%2Fi/boleto", "POST"],
    ["a charge id", () => billingApi.cancelCharge("c 1"), apiJson, "/billing/charges/c%201/cancel", "POST"],
    ["a nosso número from the bank's scan", () => billingApi.attachExternalBoleto("12/34", "i1"), apiJson, "/billing/external-boletos/12%2F34/attach", "POST"],
    ["a send log", () => billingApi.deleteSendLog("l#1"), apiJson, "/billing/send-logs/l%231", "DELETE"],
    ["a subscription", () => billingApi.runSubscription("s?1"), apiJson, "/billing/subscriptions/s%3F1/run", "POST"],
    ["the booklet", () => billingApi.downloadCarnePdf("t/1"), apiBlob as typeof apiJson, "/billing/titles/t%2F1/carne.pdf", undefined],
    ["several installments in one query value", () => billingApi.listCharges(["a", "b"]), apiJson, "/billing/charges?installmentIds=a%2Cb", undefined],
    ["an invoice looked up by number without a unit", () => billingApi.lookupInvoiceForCharge({ q: "123", unit: "" }), apiJson, "/billing/invoice-charges/lookup?q=123", undefined],
  ])("%s", async (_name, call, mock, path, method) => {
    await call();
    expect(sentPath(mock)).toBe(path);
    expect(sentInit(mock)?.method).toBe(method);
  });

  it("the public token is encoded in the call and in the PDF link, and the call is public", async () => {
    await billingApi.getPublicBoletoLink("a/b+c");
    expect(apiJson.mock.calls[0]).toEqual(["/billing/public/a%2Fb%2Bc", {}, { publicEndpoint: true }]);
    expect(billingApi.publicBoletoPdfUrl("a/b+c")).toBe(apiBaseUrl + "/billing/public/a%2Fb%2Bc/pdf");
  });

  it("an empty agreement answer is no agreement; a filled one is read", async () => {
    apiText.mockResolvedValueOnce("");
    expect(await billingApi.getBillingAccount()).toBeNull();
    apiText.mockResolvedValueOnce('{"provider":"bb"}');
    expect(await billingApi.getBillingAccount()).toEqual({ provider: "bb" });
  });
});

describe("registering boletos under a kept key", () => {
  const keyOf = (call: number) => (sentInit(apiJson, call)?.headers as Record<string, string>)["Idempotency-Key"];

  it.each<[string, () => Promise<unknown>]>([
    ["a title", () => registerTitleBoletosOnce("t-keep")],
    ["an installment", () => registerInstallmentBoletoOnce("i-keep")],
  ])("%s: a lost answer is retried under the same key; after an answer the next registration has a new one", async (_name, register) => {
    apiJson.mockRejectedValueOnce(new NetworkError(new Error("lost")));
    await expect(register()).rejects.toBeInstanceOf(NetworkError);
    apiJson.mockRejectedValueOnce(new ApiError(502, "Servidor indisponível."));
    await expect(register()).rejects.toBeInstanceOf(ApiError);
    await register();
    await register();
    expect(keyOf(0)).toBeTruthy();
    expect([keyOf(1), keyOf(2)]).toEqual([keyOf(0), keyOf(0)]);
    expect(keyOf(3)).not.toBe(keyOf(0));
  });

  it("a refusal is final: the next try is a new registration with a new key", async () => {
    apiJson.mockRejectedValueOnce(new ApiError(422, "Falta o CPF/CNPJ do cliente."));
    await expect(registerTitleBoletosOnce("t-refused")).rejects.toBeInstanceOf(ApiError);
    await registerTitleBoletosOnce("t-refused");
    expect(keyOf(1)).not.toBe(keyOf(0));
  });

  it("each title keeps its own key", async () => {
    apiJson.mockRejectedValue(new NetworkError(new Error("lost")));
    await expect(registerTitleBoletosOnce("t-a")).rejects.toBeInstanceOf(NetworkError);
    await expect(registerTitleBoletosOnce("t-b")).rejects.toBeInstanceOf(NetworkError);
    expect(keyOf(1)).not.toBe(keyOf(0));
  });
});
