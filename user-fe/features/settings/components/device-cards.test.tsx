// @vitest-environment jsdom
// The cards that configure this computer, against a platform whose answers each test sets.
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const stored = new Map<string, string>();
const platform = {
  listPrinters: vi.fn(),
  printRaw: vi.fn(),
  deviceSettingGet: vi.fn(async (key: string) => stored.get(key) ?? null),
  deviceSettingSet: vi.fn(async (key: string, value: string) => void stored.set(key, value)),
  appVersion: vi.fn(),
  autostartEnabled: vi.fn(),
  setAutostart: vi.fn(),
  readAppLog: vi.fn(),
  saveFile: vi.fn(),
};
vi.mock("@/shared/platform", async (original) => ({
  ...(await original<object>()),
  platform,
  platformCapabilities: () => ({ nfce: false, directPrint: true }),
  getPlatformKind: () => "desktop",
}));
const toast = vi.fn();
vi.mock("@/shared/store-context", async (original) => ({ ...(await original<object>()), useToast: () => toast }));
let user: { email: string; storeId: string | null; storeSlug?: string | null } | null = null;
vi.mock("@/shared/session", async (original) => ({ ...(await original<object>()), useAuth: () => ({ user }) }));

const { PrinterSettingsCard } = await import("./PrinterSettingsCard");
const { ThisComputerCard } = await import("./ThisComputerCard");

const PRINTERS = [
  { name: "Caixa 1", isDefault: true, port: "usb" },
  { name: "Cozinha", isDefault: false, port: "usb" },
];

beforeEach(() => {
  stored.clear();
  vi.clearAllMocks();
  platform.listPrinters.mockResolvedValue(PRINTERS);
  platform.printRaw.mockResolvedValue(undefined);
  platform.appVersion.mockResolvedValue("1.4.0");
  platform.autostartEnabled.mockResolvedValue(false);
  platform.setAutostart.mockResolvedValue(undefined);
  platform.readAppLog.mockResolvedValue("linha do log\n");
  platform.saveFile.mockResolvedValue(true);
  user = { email: "caixa@loja.test", storeId: "store-1", storeSlug: "loja-demo" };
});
afterEach(cleanup);

// jsdom's Blob has no text(); a FileReader reads it as the browser would.
function textOf(blob: Blob): Promise<string> {
  return new Promise((resolve) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.readAsText(blob);
  });
}

const storedPrinter = () => JSON.parse(stored.get("printer") ?? "null") as Record<string, unknown> | null;

describe("PrinterSettingsCard", () => {
  it("a 58 mm store's columns default to 32; the default printer is marked; no printer, no test print", async () => {
    render(<PrinterSettingsCard receiptPaper="bobina58" />);
    await screen.findByRole("option", { name: "Caixa 1 (padrão)" });
    expect(screen.getByRole("option", { name: "Pelo papel da loja (32)" })).toBeTruthy();
    expect(screen.getByText("Pelo papel da loja: 32. Troque só se esta impressora for diferente.")).toBeTruthy();
    expect(screen.getByRole("option", { name: "Nenhuma (janela de impressão)" })).toBeTruthy();
    expect((screen.getByRole("button", { name: "Imprimir página de teste" }) as HTMLButtonElement).disabled).toBe(true);
  });

  it.each([
    ["a4", 48],
    ["bobina80", 48],
    [null, 48],
  ] as const)("paper %s gives %i columns", async (paper, columns) => {
    render(<PrinterSettingsCard receiptPaper={paper} />);
    expect(await screen.findByRole("option", { name: `Pelo papel da loja (${columns})` })).toBeTruthy();
  });

  it("a failing printer list leaves only the empty choice, and the card stays usable", async () => {
    platform.listPrinters.mockRejectedValue(new Error("CUPS fora"));
    render(<PrinterSettingsCard receiptPaper="bobina80" />);
    await screen.findByRole("option", { name: "Nenhuma (janela de impressão)" });
    expect(screen.getByLabelText("Impressora").querySelectorAll("option")).toHaveLength(1);
  });

  it("choosing a printer saves it and says so; the test page goes to it with the drawer pulse", async () => {
    render(<PrinterSettingsCard receiptPaper="bobina80" />);
    await screen.findByRole("option", { name: "Caixa 1 (padrão)" });
    await userEvent.selectOptions(screen.getByLabelText("Impressora"), "Caixa 1");
    await waitFor(() => expect(storedPrinter()?.printer).toBe("Caixa 1"));
    expect(toast).toHaveBeenCalledWith("Configuração salva.");

    await userEvent.click(screen.getByRole("button", { name: "Imprimir página de teste" }));
    await screen.findByText("Página de teste enviada para a impressora.");
    const [printer, bytes, jobName] = platform.printRaw.mock.calls[0]! as [string, Uint8Array, string];
    expect([printer, jobName]).toEqual(["Caixa 1", "Balcora Teste"]);
    expect(Array.from(bytes.slice(0, 2))).toEqual([0x1b, 0x40]);
    expect(Array.from(bytes).join(",")).toContain([0x1b, 0x70].join(","));
  });

  it("a failing test print shows the printer's error", async () => {
    stored.set("printer", JSON.stringify({ printer: "Caixa 1" }));
    platform.printRaw.mockRejectedValue(new Error("A impressora está desligada"));
    render(<PrinterSettingsCard receiptPaper="bobina80" />);
    await userEvent.click(await screen.findByRole("button", { name: "Imprimir página de teste" }));
    expect((await screen.findByRole("status")).className).toContain("rejected");
  });

  it("a save that fails is shown, and no notice claims it was saved", async () => {
    platform.deviceSettingSet.mockRejectedValueOnce("Não foi possível gravar as configurações");
    render(<PrinterSettingsCard receiptPaper="bobina80" />);
    await screen.findByRole("option", { name: "Caixa 1 (padrão)" });
    await userEvent.click(screen.getByRole("switch", { name: "Imprimir ao finalizar a venda" }));
    expect((await screen.findByRole("alert")).textContent).toBe("Não foi possível salvar a configuração da impressora.");
    expect(toast).not.toHaveBeenCalled();
    expect(screen.getByRole("switch", { name: "Imprimir ao finalizar a venda" }).getAttribute("aria-checked")).toBe("true");
  });
});

describe("ThisComputerCard", () => {
  async function saveLog() {
    render(<ThisComputerCard />);
    await screen.findByText(/Versão 1\.4\.0\./);
    await userEvent.click(screen.getByRole("button", { name: "Salvar log do app" }));
  }

  it("saves the header and the log as one text file named by the local minute", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(2026, 2, 9, 7, 5, 30));
    try {
      await saveLog();
      await waitFor(() => expect(toast).toHaveBeenCalledWith("Log salvo. Envie o arquivo para o suporte."));
    } finally {
      vi.useRealTimers();
    }
    const [file, name] = platform.saveFile.mock.calls[0]! as [Blob, string];
    expect(name).toBe("balcora-log-2026-03-09-0705.txt");
    expect(file.type).toBe("text/plain;charset=utf-8");
    const lines = (await textOf(file)).split("\n");
    expect(lines.slice(0, 3)).toEqual(["Balcora 1.4.0", "Computador não registrado", "Loja loja-demo · operador caixa@loja.test"]);
    expect(lines[3]).toBe(`Salvo em ${new Date(2026, 2, 9, 7, 5, 30).toISOString()}`);
    expect(lines[4]).toBe(`Sistema ${navigator.userAgent}`);
    expect(lines[5]).toBe("linha do log");
  });

  it("a user without storeSlug gets the storeId; a cancelled save dialog shows neither notice nor error", async () => {
    user = { email: "caixa@loja.test", storeId: "store-1", storeSlug: null };
    platform.saveFile.mockResolvedValue(false);
    await saveLog();
    await waitFor(() => expect(platform.saveFile).toHaveBeenCalled());
    const [file] = platform.saveFile.mock.calls[0]! as [Blob];
    expect((await textOf(file)).split("\n")[2]).toBe("Loja store-1 · operador caixa@loja.test");
    // The button is usable again once the save has ended, whatever it answered.
    await waitFor(() => expect((screen.getByRole("button", { name: "Salvar log do app" }) as HTMLButtonElement).disabled).toBe(false));
    expect(toast).not.toHaveBeenCalled();
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("a failing read of the log shows the fixed text", async () => {
    platform.readAppLog.mockRejectedValue("sem permissão");
    await saveLog();
    expect((await screen.findByRole("alert")).textContent).toBe("Não foi possível salvar o log do app.");
  });

  it("the switch shows the state read back after the change, and a failure says so", async () => {
    render(<ThisComputerCard />);
    const toggle = await screen.findByRole("switch", { name: "Abrir com o Windows" });
    await waitFor(() => expect((toggle as HTMLButtonElement).disabled).toBe(false));
    platform.autostartEnabled.mockResolvedValue(true);
    await userEvent.click(toggle);
    await waitFor(() => expect(toggle.getAttribute("aria-checked")).toBe("true"));
    expect(platform.setAutostart).toHaveBeenCalledWith(true);
    expect(toast).toHaveBeenCalledWith("O Balcora abre junto com o Windows");

    platform.setAutostart.mockRejectedValue("sem pasta");
    await userEvent.click(toggle);
    expect((await screen.findByRole("alert")).textContent).toBe("Não foi possível mudar a abertura com o Windows.");
    expect(toggle.getAttribute("aria-checked")).toBe("true");
  });

  it("while the state is unknown the switch is disabled", async () => {
    platform.autostartEnabled.mockRejectedValue("?");
    render(<ThisComputerCard />);
    await screen.findByText(/Versão 1\.4\.0\./);
    expect((screen.getByRole("switch", { name: "Abrir com o Windows" }) as HTMLButtonElement).disabled).toBe(true);
  });
});
