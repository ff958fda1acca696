import { afterEach, describe, expect, it, vi } from "vitest";

const apiJson = vi.fn(async (..._args: unknown[]) => ({}));
const saveFile = vi.fn(async (_blob: Blob, _name: string) => true);
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson, apiText: vi.fn(async () => "<xml/>") }));
// The name is checked where it leaves for the save dialog, after saveBlob made it safe.
vi.mock("@/shared/platform", async (original) => {
  const actual = await original<typeof import("@/shared/platform")>();
  return { ...actual, platform: { ...actual.platform, saveFile } };
});

const { salesApi, downloadNfceXml } = await import("./api");
const { canCancelNfce, formatNfceKey, formatNfceNumber, formatNfceSeries, paymentMethodLabel, COUNTER_PAYMENT_METHODS } = await import("./index");

afterEach(() => apiJson.mockClear());

describe("NFC-e formats", () => {
  it.each([
    [formatNfceNumber(1234), "000001234"],
    [formatNfceNumber(1234567890), "1234567890"],
    [formatNfceNumber(null), ""],
    [formatNfceSeries(1), "001"],
    [formatNfceSeries(null), ""],
    [formatNfceKey("1234567890"), "1234 5678 90"],
    [formatNfceKey(null), ""],
    [paymentMethodLabel("credito_parcelado"), "Crédito parcelado"],
    [paymentMethodLabel("boleto"), "boleto"],
  ])("%s", (actual, expected) => expect(actual).toBe(expected));

  it.each([
    ["29 min 59 s ago", "2026-03-10T11:30:01Z", true],
    ["exactly 30 min ago", "2026-03-10T11:30:00Z", false],
    ["unparseable", "ontem", false],
    ["null", null, false],
  ])("canCancelNfce %s", (_n, at, expected) => {
    expect(canCancelNfce(at, Date.parse("2026-03-10T12:00:00Z"))).toBe(expected);
  });

  it("counter methods in order, without cartao", () => {
    expect(COUNTER_PAYMENT_METHODS).toEqual(["dinheiro", "pix", "debito", "credito", "credito_parcelado"]);
  });
});

describe("salesApi paths", () => {
  it.each([
    [() => salesApi.listRecentSales(), "/sales/recent"],
    [() => salesApi.listRecentSales(5), "/sales/recent?limit=5"],
    [() => salesApi.listSales({ status: "pendente", from: "", to: "2026-03-10", page: 1 }), "/sales?status=pendente&to=2026-03-10&page=1"],
    [() => salesApi.getSale("a/b"), "/sales/a%2Fb"],
    [() => salesApi.emitNfce("s1"), "/sales/s1/nfce"],
  ])("%#", async (call, path) => {
    await call();
    expect(apiJson.mock.calls[0]?.[0]).toBe(path);
  });

  it("cancelNfce posts the reason", async () => {
    await salesApi.cancelNfce("s1", "erro de digitação");
    expect(apiJson.mock.calls[0]).toEqual(["/sales/s1/nfce/cancel", { method: "POST", body: '{"reason":"erro de digitação"}' }]);
  });
});

describe("NFC-e XML download", () => {
  it.each([
    ["the access key", "3525", "sale-1", "NFCe-3525.xml"],
    ["the sale id without a key", null, "sale-1", "NFCe-sale-1.xml"],
    ["a key with path separators", "../../etc/35\\25", "sale-1", "NFCe-....etc3525.xml"],
    ["an offline sale id with separators", null, "dev/7\\x", "NFCe-dev7x.xml"],
    ["a key with a line break and a right-to-left override", "35\n25\u202e", "sale-1", "NFCe-3525.xml"],
  ])("names the file after %s", async (_name, key, saleId, fileName) => {
    saveFile.mockClear();
    await downloadNfceXml(saleId, key);
    const [blob, name] = saveFile.mock.calls[0]!;
    expect([name, blob.type]).toEqual([fileName, "application/xml"]);
  });
});
