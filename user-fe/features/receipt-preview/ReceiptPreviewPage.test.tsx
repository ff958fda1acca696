// @vitest-environment jsdom
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { paperProfile, renderReceiptText } from "@/shared/printing";
import { ReceiptPreviewPage } from "./components/ReceiptPreviewPage";
import { SAMPLES } from "./samples";
import { PREVIEW_TEXTS as T } from "./texts";

const env = vi.hoisted(() => ({
  devTools: true,
  directPrint: false,
  listPrinters: vi.fn(),
  printRaw: vi.fn(),
  saveFile: vi.fn(),
}));

vi.mock("@/shared/config", async (original) => ({
  ...(await original<typeof import("@/shared/config")>()),
  get devToolsEnabled() {
    return env.devTools;
  },
}));

vi.mock("@/shared/platform", async (original) => ({
  ...(await original<typeof import("@/shared/platform")>()),
  platformCapabilities: () => ({ nfce: !env.directPrint, directPrint: env.directPrint }),
  platform: { listPrinters: env.listPrinters, printRaw: env.printRaw, saveFile: env.saveFile },
}));

beforeEach(() => {
  env.devTools = true;
  env.directPrint = false;
  env.listPrinters.mockReset().mockResolvedValue([
    { name: "Laser", port: "usb://laser", isDefault: false },
    { name: "Termica", port: "usb://epson", isDefault: true },
  ]);
  env.printRaw.mockReset().mockResolvedValue(undefined);
  env.saveFile.mockReset().mockResolvedValue(true);
});
afterEach(cleanup);

// Every change re-encodes the sample, and the library's automatic code pages take a good part of a
// second per receipt on a busy machine (see bench/receipt_encode.mjs): room beyond the default 5 s.
describe("receipt preview page", { timeout: 30_000 }, () => {
  it("without the development flag shows only its notice", () => {
    env.devTools = false;
    render(<ReceiptPreviewPage />);
    expect(screen.getByText(T.devOnly)).toBeTruthy();
    expect(screen.queryByText(T.title)).toBeNull();
  });

  it("shows the document beside the text of its bytes; a paper change resets the columns", async () => {
    const user = userEvent.setup();
    render(<ReceiptPreviewPage />);
    await screen.findByText(T.title);
    const first = SAMPLES[0].build("bobina80", T.counterPrinter);
    expect(screen.getByTestId("thermal-text").textContent).toBe(renderReceiptText(first, paperProfile("bobina80")));
    expect(document.querySelector('[data-receipt="danfe-nfce"]')).not.toBeNull();
    expect(screen.queryByText(T.printThermal)).toBeNull();

    await user.selectOptions(screen.getByLabelText(T.columns), "42");
    await user.selectOptions(screen.getByLabelText(T.paper), "bobina58");
    expect((screen.getByLabelText(T.columns) as HTMLSelectElement).value).toBe("32");

    await user.click(screen.getByRole("button", { name: /^Baixar bytes \(\d+\)$/ }));
    expect(env.saveFile).toHaveBeenCalledWith(expect.any(Blob), "cupom.bin");
  });

  it("in the shell lists the printers, sends the bytes and prepares the test page", async () => {
    env.directPrint = true;
    const user = userEvent.setup();
    render(<ReceiptPreviewPage />);
    const picker = (await screen.findByLabelText(T.printer)) as HTMLSelectElement;
    await waitFor(() => expect(picker.value).toBe("Termica"));
    expect(screen.getByRole("option", { name: "Termica (usb://epson) · padrão" })).toBeTruthy();

    await user.click(screen.getByRole("button", { name: T.prepareTestPage }));
    expect((screen.getByLabelText(T.sample) as HTMLSelectElement).value).toBe("test-page");
    expect((screen.getByLabelText(T.openDrawer) as HTMLInputElement).checked).toBe(true);
    expect(screen.getByTestId("thermal-text").textContent).toContain("Termica");

    await user.click(screen.getByRole("button", { name: T.printThermal }));
    const [printer, bytes, jobName] = env.printRaw.mock.calls[0];
    expect([printer, jobName]).toEqual(["Termica", "Página de teste da impressora"]);
    expect(await screen.findByText(T.sent("Termica", (bytes as Uint8Array).length))).toBeTruthy();
  });

  it("a failed printer listing shows its message", async () => {
    env.directPrint = true;
    env.listPrinters.mockRejectedValue(new Error("cups"));
    render(<ReceiptPreviewPage />);
    expect((await screen.findByRole("alert")).textContent).toBe(T.listFailed);
  });
});

it.each([48, 42, 32])("every sample encodes on %i columns", (columns) => {
  for (const sample of SAMPLES) {
    const document = sample.build(columns === 32 ? "bobina58" : "bobina80", "Termica");
    expect(() => renderReceiptText(document, { ...paperProfile(document.paper), columns })).not.toThrow();
  }
});
