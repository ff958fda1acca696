// @vitest-environment jsdom
import { afterEach, describe, expect, test } from "vitest";
import type { ShellWindow } from "./bridge";
import { desktopPlatform } from "./desktop-platform";
import { createFakeBridge } from "./fake-bridge.testing";
import { getPlatformKind, platformCapabilities } from "./kind";
import { platform } from "./platform";
import { PLATFORM_OPERATIONS } from "./types";
import { webPlatform } from "./web-platform";

const shell = window as unknown as ShellWindow;

afterEach(() => {
  delete shell.__BALCORA_SHELL__;
  delete shell.__BALCORA__;
});

test("the kind follows the bridge's presence on every call", () => {
  expect(getPlatformKind()).toBe("web");
  shell.__BALCORA_SHELL__ = true;
  expect(getPlatformKind()).toBe("desktop");
  delete shell.__BALCORA_SHELL__;
  shell.__BALCORA__ = createFakeBridge();
  expect(getPlatformKind()).toBe("desktop");
  delete shell.__BALCORA__;
  expect(getPlatformKind()).toBe("web");
});

test("capabilities by kind", () => {
  expect(platformCapabilities("web")).toEqual({ nfce: true, directPrint: false });
  expect(platformCapabilities("desktop")).toEqual({ nfce: false, directPrint: true });
  expect(platformCapabilities()).toEqual({ nfce: true, directPrint: false });
});

test("every implementation offers exactly the sixteen operations", () => {
  expect(PLATFORM_OPERATIONS).toHaveLength(16);
  for (const implementation of [platform, webPlatform, desktopPlatform]) {
    expect(Object.keys(implementation).sort()).toEqual([...PLATFORM_OPERATIONS].sort());
  }
});

describe("dispatch", () => {
  test("goes to the browser's stand-ins outside the shell and to the bridge inside it", async () => {
    expect(await platform.appVersion()).toBeNull();

    const bridge = createFakeBridge({ "plugin:app|version": () => "0.2.1", secure_get: () => null });
    shell.__BALCORA_SHELL__ = true;
    shell.__BALCORA__ = bridge;
    expect(await platform.appVersion()).toBe("0.2.1");
    expect(await platform.secureGet("refresh_token")).toBeNull();
    expect(bridge.calls).toEqual([
      { command: "plugin:app|version", args: {} },
      { command: "secure_get", args: { key: "refresh_token" } },
    ]);

    delete shell.__BALCORA_SHELL__;
    delete shell.__BALCORA__;
    localStorage.setItem("erp_refresh_token", "rt-web");
    expect(await platform.secureGet("refresh_token")).toBe("rt-web");
  });
});
