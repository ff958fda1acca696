// @vitest-environment jsdom
import { act, cleanup, render, renderHook, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { PAGE_RULE_ID, PRINT_ROOT_ID } from "./page-rule";
import { usePrint, type PrintFunction } from "./print-context";
import { PrintProvider } from "./PrintProvider";

let printSpy: ReturnType<typeof vi.fn>;
let print: PrintFunction;

function Capture() {
  print = usePrint();
  return null;
}

beforeEach(() => {
  printSpy = vi.fn();
  window.print = printSpy as unknown as typeof window.print;
  render(
    <PrintProvider>
      <Capture />
      <p>aplicação</p>
    </PrintProvider>,
  );
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const pageRule = () => document.getElementById(PAGE_RULE_ID)?.textContent ?? null;
const printRoot = () => document.getElementById(PRINT_ROOT_ID)!;

// jsdom lays nothing out, so the receipt's height is given to it.
function tall(heightPx: number) {
  vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function (this: HTMLElement) {
    return { height: this.dataset.receipt !== undefined ? heightPx : 0 } as DOMRect;
  });
}

const receiptNode = (): ReactNode => <div data-receipt="non-fiscal">cupom</div>;
const settle = () => act(async () => {});

describe("PrintProvider", () => {
  it("keeps the application out of the print root, which sits directly in the body", () => {
    expect(screen.getByText("aplicação").closest("#print-root")).toBeNull();
    expect(printRoot().parentElement).toBe(document.body);
  });

  it.each([
    ["bobina80", 1000, "@page { size: 80mm 273mm; margin: 0; }"],
    ["bobina58", 378, "@page { size: 58mm 109mm; margin: 0; }"],
  ] as const)("sizes the page to a %s receipt %i px tall, then opens the dialog", async (paper, height, rule) => {
    tall(height);
    printRoot().setAttribute("style", "color: red");
    act(() => print(receiptNode(), { paper }));
    await settle();
    expect(printSpy).toHaveBeenCalledTimes(1);
    expect(pageRule()).toBe(rule);
    expect(printRoot().getAttribute("style")).toBe("color: red");
    expect(printRoot().textContent).toBe("cupom");

    act(() => void window.dispatchEvent(new Event("afterprint")));
    expect(pageRule()).toBeNull();
    expect(printRoot().textContent).toBe("");
  });

  it("prints A4 without a page rule, and the measuring leaves no style attribute behind", async () => {
    tall(1000);
    act(() => print(receiptNode()));
    await settle();
    expect(printSpy).toHaveBeenCalledTimes(1);
    expect(pageRule()).toBeNull();
    expect(printRoot().hasAttribute("style")).toBe(false);
  });

  it("waits for an image to fail before printing, not for the time limit", async () => {
    act(() => print(<img alt="logo" src="/logo-que-falta.png" />));
    await settle();
    expect(printSpy).not.toHaveBeenCalled();
    act(() => void screen.getByAltText("logo").dispatchEvent(new Event("error")));
    await settle();
    expect(printSpy).toHaveBeenCalledTimes(1);
  });

  it("a second job replaces the first: one dialog, with the second node", async () => {
    act(() => {
      print(<div>primeiro</div>, { paper: "bobina80" });
      print(<div>segundo</div>, { paper: "a4" });
    });
    await settle();
    expect(printSpy).toHaveBeenCalledTimes(1);
    expect(printRoot().textContent).toBe("segundo");
    expect(pageRule()).toBeNull();
  });

  it("roll paper with nothing rendered prints without a page rule; an earlier rule is removed", async () => {
    const stale = document.createElement("style");
    stale.id = PAGE_RULE_ID;
    document.head.appendChild(stale);
    act(() => print(null, { paper: "bobina80" }));
    await settle();
    expect(printSpy).toHaveBeenCalledTimes(1);
    expect(pageRule()).toBeNull();
  });

  it("removes its page rule when it goes away", async () => {
    tall(100);
    act(() => print(receiptNode(), { paper: "bobina80" }));
    await settle();
    expect(pageRule()).not.toBeNull();
    cleanup();
    expect(pageRule()).toBeNull();
  });
});

it("usePrint outside a provider fails with its message", () => {
  cleanup();
  vi.spyOn(console, "error").mockImplementation(() => {});
  expect(() => renderHook(() => usePrint())).toThrow("usePrint must be used within a PrintProvider");
});
