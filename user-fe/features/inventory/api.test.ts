import { afterEach, describe, expect, it, vi } from "vitest";

const apiJson = vi.fn(async (..._args: unknown[]) => ({}));
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));

const { inventoryApi } = await import("./api");

afterEach(() => apiJson.mockClear());

function sent(): [string, RequestInit] {
  return apiJson.mock.calls[0]! as [string, RequestInit];
}

describe("inventoryApi requests", () => {
  it.each<[string, () => Promise<unknown>, string]>([
    ["an empty search sends no search", () => inventoryApi.listInventoryMovements({ search: " ", page: 1, perPage: 10 }), "/inventory/movements?page=1&perPage=10"],
    ["type and product", () => inventoryApi.listInventoryMovements({ type: "ajuste", productId: "p 1" }), "/inventory/movements?type=ajuste&productId=p%201"],
  ])("%s", async (_name, call, path) => {
    await call();
    expect(sent()[0]).toBe(path);
  });

  it("sends a manual entry with its idempotency key", async () => {
    await inventoryApi.createInventoryMovement({ date: "2026-12-15T03:00:00.000Z", type: "entrada", items: [] }, { idempotencyKey: "k1" });
    const [path, init] = sent();
    expect(path).toBe("/inventory/movements");
    expect(init.method).toBe("POST");
    expect(new Headers(init.headers).get("Idempotency-Key")).toBe("k1");
  });

  it("confirms an NF-e as a multipart form with the same file and the payload as JSON text", async () => {
    const file = new Blob(["<nfeProc/>"], { type: "text/xml" });
    await inventoryApi.confirmNfeXml(file, { entryDate: "2026-12-15", items: [{ itemNumber: 1, skip: true }] }, { idempotencyKey: "k2" });
    const [path, init] = sent();
    expect(path).toBe("/inventory/nfe-xml/confirm");
    const form = init.body as FormData;
    expect(form.get("file")).toBeInstanceOf(Blob);
    expect(JSON.parse(form.get("payload") as string)).toEqual({ entryDate: "2026-12-15", items: [{ itemNumber: 1, skip: true }] });
    expect(new Headers(init.headers).get("Idempotency-Key")).toBe("k2");
  });
});
