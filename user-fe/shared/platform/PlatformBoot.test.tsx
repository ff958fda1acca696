// @vitest-environment jsdom
import { act } from "react";
import { createRoot } from "react-dom/client";
import { beforeAll, beforeEach, describe, expect, test, vi } from "vitest";
import type { ShellWindow } from "./bridge";
import { createFakeBridge, type FakeBridge } from "./fake-bridge.testing";
import { PlatformBoot } from "./PlatformBoot";
import { WAIT } from "@/shared/wait-limit.testing";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let bridge: FakeBridge;

async function mountBoot(): Promise<void> {
  const host = document.createElement("div");
  document.body.appendChild(host);
  await act(async () => createRoot(host).render(<PlatformBoot />));
}

beforeAll(async () => {
  bridge = createFakeBridge({ "plugin:opener|open_url": () => null });
  const shell = window as unknown as ShellWindow;
  shell.__BALCORA_SHELL__ = true;
  shell.__BALCORA__ = bridge;
  await mountBoot();
  // A second mount must not add a second set of handlers.
  await mountBoot();
});

beforeEach(() => {
  bridge.calls.length = 0;
  document.body.querySelectorAll("a, input, textarea, p").forEach((element) => element.remove());
});

function click(html: string, init: MouseEventInit = {}): { prevented: boolean } {
  const holder = document.createElement("p");
  holder.innerHTML = html;
  document.body.appendChild(holder);
  const target = holder.querySelector("[data-click]") ?? holder.firstElementChild!;
  const event = new MouseEvent("click", { bubbles: true, cancelable: true, button: 0, ...init });
  // Read what the shell's handler decided, then keep the test's document from navigating away.
  let prevented = false;
  window.addEventListener(
    "click",
    (seen) => {
      prevented = seen.defaultPrevented;
      seen.preventDefault();
    },
    { once: true },
  );
  target.dispatchEvent(event);
  return { prevented };
}

describe("links inside the shell", () => {
  test.each([
    ['<a href="https://example.com/nota">nota</a>', "https://example.com/nota"],
    ['<a href="HTTPS://example.com/x"><span data-click>x</span></a>', "HTTPS://example.com/x"],
    ['<a href="mailto:loja@example.com">e-mail</a>', "mailto:loja@example.com"],
    ['<a href="tel:+5511987654321">ligar</a>', "tel:+5511987654321"],
    [`<a href="${location.origin}/ajuda" target="_blank">ajuda</a>`, `${location.origin}/ajuda`],
  ])("%s opens outside and the page stays", async (html, href) => {
    expect(click(html).prevented).toBe(true);
    // The first call inside the shell loads the desktop chunk before it reaches the bridge.
    await vi.waitFor(() => expect(bridge.calls).toEqual([{ command: "plugin:opener|open_url", args: { url: href } }]), WAIT);
  });

  test.each<[string, MouseEventInit]>([
    ['<a href="/vendas/">vendas</a>', {}],
    [`<a href="${location.origin}/vendas/">vendas</a>`, {}],
    ['<a href="https://example.com/a.pdf" download>baixar</a>', {}],
    ['<a href="https://example.com/">x</a>', { button: 1 }],
    ['<a href="javascript:void(0)">x</a>', {}],
    ['<a href="http://">quebrado</a>', {}],
    ["<a>sem href</a>", {}],
  ])("%s %j behaves as usual", async (html, init) => {
    expect(click(html, init).prevented).toBe(false);
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(bridge.calls).toEqual([]);
  });
});

describe("keys and context menu with developer tools off", () => {
  function press(init: KeyboardEventInit): boolean {
    const event = new KeyboardEvent("keydown", { bubbles: true, cancelable: true, ...init });
    document.body.dispatchEvent(event);
    return event.defaultPrevented;
  }

  test.each<KeyboardEventInit>([
    { key: "F5" },
    { key: "F12" },
    { key: "BrowserBack" },
    { key: "BrowserForward" },
    { key: "ArrowLeft", altKey: true },
    { key: "ArrowRight", altKey: true },
    { key: "r", ctrlKey: true },
    { key: "P", ctrlKey: true, shiftKey: true },
    { key: "u", metaKey: true },
    { key: "s", ctrlKey: true },
    { key: "o", ctrlKey: true },
    { key: "n", ctrlKey: true },
    { key: "j", ctrlKey: true },
    { key: "I", ctrlKey: true, shiftKey: true },
    { key: "C", ctrlKey: true, shiftKey: true },
    { key: "R", metaKey: true, shiftKey: true },
  ])("%j is swallowed", (init) => {
    expect(press(init)).toBe(true);
  });

  test.each<KeyboardEventInit>([
    { key: "c", ctrlKey: true },
    { key: "v", ctrlKey: true },
    { key: "r" },
    { key: "ArrowLeft" },
    { key: "Enter" },
    { key: "i", ctrlKey: true },
  ])("%j passes", (init) => {
    expect(press(init)).toBe(false);
  });

  test.each([
    ["<p data-click>texto</p>", true],
    ["<input data-click>", false],
    ["<textarea data-click></textarea>", false],
    ['<div contenteditable="true"><b data-click>x</b></div>', false],
    ['<div contenteditable=""><b data-click>x</b></div>', false],
    ['<div contenteditable="false"><b data-click>x</b></div>', true],
  ])("context menu on %s prevented: %s", (html, prevented) => {
    const holder = document.createElement("p");
    holder.innerHTML = html;
    document.body.appendChild(holder);
    const event = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
    holder.querySelector("[data-click]")!.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(prevented);
  });
});
