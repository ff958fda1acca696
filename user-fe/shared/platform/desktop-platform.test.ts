import { beforeEach, describe, expect, test } from "vitest";
import { createDesktopPlatform } from "./desktop-platform";
import { createFakeBridge, type FakeBridge } from "./fake-bridge.testing";
import type { Platform } from "./types";

let bridge: FakeBridge;
let desktop: Platform;

beforeEach(() => {
  bridge = createFakeBridge({
    "plugin:resources|close": () => null,
    updater_configured: () => true,
  });
  desktop = createDesktopPlatform(() => bridge);
});

describe("plain commands", () => {
  test.each<[string, (p: Platform) => Promise<unknown>, string, Record<string, unknown>, unknown, unknown]>([
    ["appVersion", (p) => p.appVersion(), "plugin:app|version", {}, "0.2.1", "0.2.1"],
    [
      "listPrinters",
      (p) => p.listPrinters(),
      "printers_list",
      {},
      [{ name: "TM-T20", isDefault: true, port: "usb://EPSON/TM-T20" }],
      [{ name: "TM-T20", isDefault: true, port: "usb://EPSON/TM-T20" }],
    ],
    ["secureGet", (p) => p.secureGet("refresh_token"), "secure_get", { key: "refresh_token" }, "rt-1", "rt-1"],
    ["secureGet without an entry", (p) => p.secureGet("refresh_token"), "secure_get", { key: "refresh_token" }, null, null],
    ["secureGet with no answer", (p) => p.secureGet("x"), "secure_get", { key: "x" }, undefined, null],
    ["secureSet", (p) => p.secureSet("k", "v"), "secure_set", { key: "k", value: "v" }, null, undefined],
    ["secureDelete", (p) => p.secureDelete("k"), "secure_delete", { key: "k" }, null, undefined],
    ["deviceSettingGet", (p) => p.deviceSettingGet("printer"), "settings_get", { key: "printer" }, null, null],
    ["deviceSettingSet", (p) => p.deviceSettingSet("printer", "TM"), "settings_set", { key: "printer", value: "TM" }, null, undefined],
    ["autostartEnabled", (p) => p.autostartEnabled(), "plugin:autostart|is_enabled", {}, false, false],
    ["setAutostart on", (p) => p.setAutostart(true), "plugin:autostart|enable", {}, null, undefined],
    ["setAutostart off", (p) => p.setAutostart(false), "plugin:autostart|disable", {}, null, undefined],
    ["readAppLog", (p) => p.readAppLog(), "logs_read", {}, "linha 1\n", "linha 1\n"],
    ["openExternal", (p) => p.openExternal("https://example.com/a"), "plugin:opener|open_url", { url: "https://example.com/a" }, null, undefined],
    [
      "printRaw",
      (p) => p.printRaw("TM-T20", new Uint8Array([0x1b, 0x40]), "Cupom 12"),
      "printer_print_raw",
      { name: "TM-T20", bytes: [27, 64], jobName: "Cupom 12" },
      7,
      undefined,
    ],
  ])("%s", async (_name, call, command, args, answer, result) => {
    bridge.answers[command] = () => answer;
    await expect(call(desktop)).resolves.toEqual(result);
    expect(bridge.calls).toEqual([{ command, args }]);
  });

  test("the shell's refusal reaches the caller unchanged", async () => {
    const refusal = "Command secure_get not allowed by the capability of this window";
    bridge.answers.secure_get = () => {
      throw refusal;
    };
    await expect(desktop.secureGet("k")).rejects.toBe(refusal);
  });
});

describe("saveFile", () => {
  const chosenPath = "/home/caixa/Relatórios/vendas de março.csv";

  test.each([
    ["vendas.CSV", { name: "Planilha (CSV)", extensions: ["csv"] }],
    ["estoque.xlsx", { name: "Planilha (Excel)", extensions: ["xlsx"] }],
    ["notas.2026.zip", { name: "Arquivo ZIP", extensions: ["zip"] }],
    ["nfe.Xml", { name: "XML", extensions: ["xml"] }],
    ["recibo.pdf", { name: "PDF", extensions: ["pdf"] }],
    ["cupom.bin", { name: "Bytes da impressora", extensions: ["bin"] }],
    ["sem-extensao", undefined],
    ["leia.txt", undefined],
  ])("%s asks with the filter %j and writes the bytes to the chosen path", async (fileName, filter) => {
    bridge.answers["plugin:dialog|save"] = () => chosenPath;
    bridge.answers["plugin:fs|write_file"] = () => null;
    const blob = new Blob([new Uint8Array([0xef, 0xbb, 0xbf, 0x41, 0x3b, 0x42])]);

    await expect(desktop.saveFile(blob, fileName)).resolves.toBe(true);

    const options = filter ? { defaultPath: fileName, filters: [filter] } : { defaultPath: fileName };
    expect(bridge.calls).toEqual([{ command: "plugin:dialog|save", args: { options } }]);
    expect(bridge.rawCalls).toEqual([
      {
        command: "plugin:fs|write_file",
        bytes: [0xef, 0xbb, 0xbf, 0x41, 0x3b, 0x42],
        headers: { path: encodeURIComponent(chosenPath) },
      },
    ]);
  });

  test("a cancelled dialog answers false and writes nothing", async () => {
    bridge.answers["plugin:dialog|save"] = () => null;
    await expect(desktop.saveFile(new Blob(["x"]), "a.csv")).resolves.toBe(false);
    expect(bridge.rawCalls).toEqual([]);
  });
});

describe("update handle", () => {
  // Each check of the fake updater answers the next entry of `offers`; each download answers the
  // next bytes resource id after sending the progress messages given.
  function offer(...offers: ({ rid: number; version: string; body?: string | null } | null)[]) {
    const queue = [...offers];
    bridge.answers["plugin:updater|check"] = () => {
      const next = queue.shift();
      return next ? { currentVersion: "0.2.1", date: null, rawJson: {}, body: null, ...next } : null;
    };
  }

  let nextBytesRid = 100;
  function downloads(events: unknown[] = [{ event: "Started", data: { contentLength: 10 } }, { event: "Finished" }]) {
    bridge.answers["plugin:updater|download"] = (args) => {
      for (const event of events) bridge.emit(args.onEvent as number, event);
      return nextBytesRid++;
    };
  }

  const closed = () => bridge.calls.filter((c) => c.command === "plugin:resources|close").map((c) => c.args.rid);
  const count = (command: string) => bridge.calls.filter((c) => c.command === command).length;

  beforeEach(() => {
    nextBytesRid = 100;
    bridge.answers["plugin:updater|install"] = () => null;
    bridge.answers["plugin:process|restart"] = () => null;
  });

  test("the check answers the version and notes, with the time-out of 30 s", async () => {
    offer({ rid: 1, version: "0.3.0", body: "Correções no caixa" });
    await expect(desktop.checkUpdate()).resolves.toEqual({ version: "0.3.0", notes: "Correções no caixa" });
    expect(bridge.calls.map((c) => [c.command, c.args])).toEqual([
      ["updater_configured", {}],
      ["plugin:updater|check", { timeout: 30000 }],
    ]);
  });

  test("two checks finding the same version keep the first handle and its download", async () => {
    offer({ rid: 1, version: "0.3.0" }, { rid: 2, version: "0.3.0" });
    downloads();
    await desktop.checkUpdate();
    await desktop.downloadUpdate();
    await expect(desktop.checkUpdate()).resolves.toEqual({ version: "0.3.0", notes: null });
    expect(closed()).toEqual([2]);

    const progress: (number | null)[] = [];
    await desktop.downloadUpdate((fraction) => progress.push(fraction));
    expect(progress).toEqual([1]);
    expect(count("plugin:updater|download")).toBe(1);

    await desktop.installUpdate();
    expect(bridge.calls.slice(-2)).toEqual([
      { command: "plugin:updater|install", args: { updateRid: 1, bytesRid: 100 } },
      { command: "plugin:process|restart", args: {} },
    ]);
  });

  test("a newer version replaces the pending one and must be downloaded before installing", async () => {
    offer({ rid: 1, version: "0.3.0" }, { rid: 2, version: "0.3.1" });
    downloads();
    await desktop.checkUpdate();
    await desktop.downloadUpdate();
    await expect(desktop.checkUpdate()).resolves.toEqual({ version: "0.3.1", notes: null });
    // The old handle's downloaded bytes are closed before the update itself.
    expect(closed()).toEqual([100, 1]);
    await expect(desktop.installUpdate()).rejects.toThrow("Baixe a atualização antes de instalar.");

    await desktop.downloadUpdate();
    await desktop.installUpdate();
    expect(bridge.calls.at(-2)).toEqual({ command: "plugin:updater|install", args: { updateRid: 2, bytesRid: 101 } });
  });

  test("a check finding nothing closes the pending update and answers null", async () => {
    offer({ rid: 1, version: "0.3.0" }, null);
    await desktop.checkUpdate();
    await expect(desktop.checkUpdate()).resolves.toBeNull();
    expect(closed()).toEqual([1]);
    await expect(desktop.downloadUpdate()).rejects.toThrow("Nenhuma atualização encontrada.");
  });

  test("an updater without configuration answers null without asking the updater, keeping the pending update", async () => {
    offer({ rid: 1, version: "0.3.0" });
    await desktop.checkUpdate();
    bridge.answers.updater_configured = () => false;
    await expect(desktop.checkUpdate()).resolves.toBeNull();
    expect(count("plugin:updater|check")).toBe(1);
    expect(closed()).toEqual([]);
    bridge.answers.updater_configured = () => true;
    downloads();
    await expect(desktop.downloadUpdate()).resolves.toBeUndefined();
  });

  test.each<[string, unknown[], (number | null)[]]>([
    [
      "known size",
      [
        { event: "Started", data: { contentLength: 200 } },
        { event: "Progress", data: { chunkLength: 50 } },
        { event: "Progress", data: { chunkLength: 150 } },
        { event: "Progress", data: { chunkLength: 10 } },
        { event: "Finished" },
      ],
      [0.25, 1, 1, 1],
    ],
    [
      "unknown size",
      [
        { event: "Started", data: { contentLength: null } },
        { event: "Progress", data: { chunkLength: 50 } },
        { event: "Progress", data: { chunkLength: 50 } },
        { event: "Finished" },
      ],
      [null, null, 1],
    ],
  ])("download progress with %s", async (_name, events, expected) => {
    offer({ rid: 1, version: "0.3.0" });
    downloads(events);
    await desktop.checkUpdate();
    const progress: (number | null)[] = [];
    await desktop.downloadUpdate((fraction) => progress.push(fraction));
    expect(progress).toEqual(expected);
    const download = bridge.calls.find((c) => c.command === "plugin:updater|download");
    expect(download?.args).toEqual({ rid: 1, onEvent: expect.any(Number) });
    expect(bridge.openChannels()).toEqual([]);
  });

  test("a failed download leaves the update pending and not downloaded; a failed check keeps it", async () => {
    offer({ rid: 1, version: "0.3.0" });
    await desktop.checkUpdate();
    bridge.answers["plugin:updater|download"] = () => {
      throw "error sending request";
    };
    await expect(desktop.downloadUpdate()).rejects.toBe("error sending request");
    expect(bridge.openChannels()).toEqual([]);
    await expect(desktop.installUpdate()).rejects.toThrow("Baixe a atualização antes de instalar.");

    bridge.answers["plugin:updater|check"] = () => {
      throw "timed out";
    };
    await expect(desktop.checkUpdate()).rejects.toBe("timed out");
    downloads();
    await desktop.downloadUpdate();
    await desktop.installUpdate();
    expect(bridge.calls.at(-2)?.args).toEqual({ updateRid: 1, bytesRid: 100 });
  });

  test("errors while closing a handle are ignored", async () => {
    offer({ rid: 1, version: "0.3.0" }, { rid: 2, version: "0.4.0" });
    bridge.answers["plugin:resources|close"] = () => {
      throw "resource not found";
    };
    await desktop.checkUpdate();
    await expect(desktop.checkUpdate()).resolves.toEqual({ version: "0.4.0", notes: null });
  });

  test("install without a found update fails with the same text", async () => {
    await expect(desktop.installUpdate()).rejects.toThrow("Baixe a atualização antes de instalar.");
    expect(count("plugin:updater|install")).toBe(0);
  });
});
