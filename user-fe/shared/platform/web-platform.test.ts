// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { webPlatform } from "./web-platform";

beforeEach(() => localStorage.clear());
afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe("what only the desktop can do", () => {
  test.each([
    ["printRaw", () => webPlatform.printRaw("TM", new Uint8Array([27, 64]), "Cupom"), "Impressão direta na térmica só no app desktop."],
    ["downloadUpdate", () => webPlatform.downloadUpdate(), "Atualização do aplicativo só no app desktop."],
    ["installUpdate", () => webPlatform.installUpdate(), "Atualização do aplicativo só no app desktop."],
    ["setAutostart", () => webPlatform.setAutostart(true), "Abrir com o Windows só no app desktop."],
  ])("%s fails with its text", async (_name, call, text) => {
    await expect(call()).rejects.toThrow(new Error(text));
  });

  test("the rest answers nothing", async () => {
    expect(await webPlatform.appVersion()).toBeNull();
    expect(await webPlatform.listPrinters()).toEqual([]);
    expect(await webPlatform.checkUpdate()).toBeNull();
    expect(await webPlatform.autostartEnabled()).toBeNull();
    expect(await webPlatform.readAppLog()).toBeNull();
  });
});

describe("secure storage and device settings live in local storage", () => {
  test("under erp_ and erp_device_", async () => {
    localStorage.setItem("erp_refresh_token", "rt-1");
    expect(await webPlatform.secureGet("refresh_token")).toBe("rt-1");

    await webPlatform.secureSet("device_credential", "dc-1");
    expect(localStorage.getItem("erp_device_credential")).toBe("dc-1");
    await webPlatform.secureDelete("device_credential");
    expect(localStorage.getItem("erp_device_credential")).toBeNull();

    await webPlatform.deviceSettingSet("printer", "TM-T20");
    expect(localStorage.getItem("erp_device_printer")).toBe("TM-T20");
    expect(await webPlatform.deviceSettingGet("printer")).toBe("TM-T20");
    expect(await webPlatform.secureGet("printer")).toBeNull();
  });

  test("reading and removing never fail; a failed write reaches the caller", async () => {
    const quota = new DOMException("quota", "QuotaExceededError");
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    vi.spyOn(Storage.prototype, "removeItem").mockImplementation(() => {
      throw new Error("denied");
    });
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw quota;
    });
    expect(await webPlatform.secureGet("refresh_token")).toBeNull();
    expect(await webPlatform.deviceSettingGet("printer")).toBeNull();
    await expect(webPlatform.secureDelete("refresh_token")).resolves.toBeUndefined();
    await expect(webPlatform.secureSet("refresh_token", "x")).rejects.toBe(quota);
    await expect(webPlatform.deviceSettingSet("printer", "x")).rejects.toBe(quota);
  });
});

test("openExternal opens a new browsing context without opener or referrer", async () => {
  const open = vi.spyOn(window, "open").mockReturnValue(null);
  await webPlatform.openExternal("https://example.com/");
  expect(open).toHaveBeenCalledWith("https://example.com/", "_blank", "noopener,noreferrer");
});

test("saveFile downloads through a temporary link and revokes its URL a second later", async () => {
  vi.useFakeTimers();
  const blob = new Blob(["a;b\r\n"], { type: "text/csv" });
  URL.createObjectURL = vi.fn(() => "blob:http://localhost/1");
  URL.revokeObjectURL = vi.fn();
  const clicked: { href: string; download: string; attached: boolean }[] = [];
  vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
    clicked.push({ href: this.href, download: this.download, attached: this.isConnected });
  });

  await expect(webPlatform.saveFile(blob, "vendas.csv")).resolves.toBe(true);

  expect(URL.createObjectURL).toHaveBeenCalledWith(blob);
  expect(clicked).toEqual([{ href: "blob:http://localhost/1", download: "vendas.csv", attached: true }]);
  expect(document.querySelectorAll("a")).toHaveLength(0);
  vi.advanceTimersByTime(999);
  expect(URL.revokeObjectURL).not.toHaveBeenCalled();
  vi.advanceTimersByTime(1);
  expect(URL.revokeObjectURL).toHaveBeenCalledWith("blob:http://localhost/1");
});
