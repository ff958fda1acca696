// @vitest-environment jsdom
import { act, cleanup, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { receipt } from "../fixtures.testing";
import { PRINT_ROOT_ID } from "./page-rule";
import { PrintProvider } from "./PrintProvider";
import { useReceiptPrint } from "./useReceiptPrint";

const shell = vi.hoisted(() => ({
  directPrint: false,
  stored: null as string | null,
  printRaw: vi.fn(),
}));

vi.mock("@/shared/platform", () => ({
  platformCapabilities: () => ({ nfce: !shell.directPrint, directPrint: shell.directPrint }),
  platform: {
    deviceSettingGet: async () => shell.stored,
    printRaw: (...args: unknown[]) => shell.printRaw(...args),
  },
}));

const wrapper = ({ children }: { children: ReactNode }) => <PrintProvider>{children}</PrintProvider>;
let dialog: ReturnType<typeof vi.fn>;

beforeEach(() => {
  dialog = vi.fn();
  window.print = dialog as unknown as typeof window.print;
  shell.printRaw.mockReset().mockResolvedValue(17);
});
afterEach(cleanup);

async function printedWith(directPrint: boolean, printer: string | null) {
  shell.directPrint = directPrint;
  shell.stored = printer === null ? null : JSON.stringify({ printer });
  const hook = renderHook(() => useReceiptPrint(), { wrapper });
  if (directPrint) await waitFor(() => expect(hook.result.current.settings).not.toBeNull());
  let outcome;
  await act(async () => {
    outcome = await hook.result.current.printReceipt(receipt(), { cash: true });
  });
  return outcome;
}

describe("useReceiptPrint", () => {
  it("prints straight to the chosen printer in the shell, drawer pulse included for cash", async () => {
    expect(await printedWith(true, "Balcao")).toEqual({ path: "direct", ok: true });
    expect(shell.printRaw).toHaveBeenCalledTimes(1);
    const [printer, bytes, job] = shell.printRaw.mock.calls[0];
    expect([printer, job]).toEqual(["Balcao", "Balcora Comprovante"]);
    expect(Buffer.from(bytes as Uint8Array).includes(Buffer.from([0x1b, 0x70]))).toBe(true);
    expect(dialog).not.toHaveBeenCalled();
  });

  it.each([
    ["in the shell without a chosen printer", true, null],
    ["in a browser, even with a stored printer", false, "Balcao"],
  ] as const)("goes through the print dialog %s", async (_name, directPrint, printer) => {
    expect(await printedWith(directPrint, printer)).toEqual({ path: "dialog", ok: true });
    expect(shell.printRaw).not.toHaveBeenCalled();
    expect(dialog).toHaveBeenCalledTimes(1);
    expect(document.getElementById(PRINT_ROOT_ID)!.querySelector('[data-receipt="non-fiscal"]')).not.toBeNull();
  });

  it("answers a failed direct print with the text to show, and does not fall back to the dialog", async () => {
    shell.printRaw.mockRejectedValue(new Error("Impressora Balcao não encontrada"));
    expect(await printedWith(true, "Balcao")).toEqual({
      path: "direct",
      ok: false,
      message:
        "Não foi possível imprimir (Impressora Balcao não encontrada). Confira se a impressora está ligada e com papel, e use Reimprimir.",
    });
    expect(dialog).not.toHaveBeenCalled();
  });
});
