import { afterEach, describe, expect, it, vi } from "vitest";

const calls = vi.hoisted(() => ({ apiJson: vi.fn(async (..._args: unknown[]): Promise<unknown> => ({})), apiBlob: vi.fn(async (..._args: unknown[]): Promise<unknown> => ({})) }));
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson: calls.apiJson, apiBlob: calls.apiBlob }));

const { accountantApi } = await import("./api");

afterEach(() => {
  calls.apiJson.mockClear();
  calls.apiBlob.mockClear();
});

describe("accountantApi requests", () => {
  it.each<[string, () => Promise<unknown>, "apiJson" | "apiBlob", string, string | undefined, unknown, boolean]>([
    ["the preview of a month", () => accountantApi.previewAccountantPackage("2026-02"), "apiJson", "/accountant/package/preview?month=2026-02", undefined, undefined, false],
    ["the ZIP of a month", () => accountantApi.downloadAccountantPackage("2026-02"), "apiBlob", "/accountant/package?month=2026-02", undefined, undefined, false],
    ["the send with its date", () => accountantApi.sendAccountantPackage("2026-02", "2026-03-25"), "apiJson", "/accountant/package/send", "POST", { month: "2026-02", expiresOn: "2026-03-25" }, false],
    ["the save", () => accountantApi.saveAccountant({ name: "M", email: "m@x", office: null, linkValidityDays: 1, autoSendEnabled: false, autoSendDay: 1 }), "apiJson", "/accountant", "PUT", { name: "M", email: "m@x", office: null, linkValidityDays: 1, autoSendEnabled: false, autoSendDay: 1 }, false],
    ["the public read, token as one segment, without a session", () => accountantApi.getPublicAccountantPackage("a/b?c"), "apiJson", "/accountant/public/a%2Fb%3Fc", undefined, undefined, true],
    ["the public download", () => accountantApi.downloadPublicAccountantPackage("a/b"), "apiBlob", "/accountant/public/a%2Fb/download", undefined, undefined, true],
  ])("%s", async (_name, call, client, path, method, body, isPublic) => {
    await call();
    const [sentPath, init, options] = calls[client].mock.calls[0]! as [string, RequestInit | undefined, { publicEndpoint?: boolean } | undefined];
    expect(sentPath).toBe(path);
    expect(init?.method).toBe(method);
    expect(init?.body === undefined ? undefined : JSON.parse(init.body as string)).toEqual(body);
    expect(options?.publicEndpoint === true).toBe(isPublic);
  });
});
