// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { NetworkError } from "@/shared/api";
import type { ImportCommitResult, ImportParseResult, ImportPreview, ImportRowResult } from "../records";
import { IMPORT_TEXTS as T } from "../texts";

vi.mock("next/link", () => ({ default: ({ href, children }: { href: string; children: React.ReactNode }) => <a href={href}>{children}</a> }));
const api = vi.hoisted(() => ({ parse: vi.fn(), preview: vi.fn(), commit: vi.fn() }));
vi.mock("../api", async (original) => ({ ...(await original<object>()), importApi: api }));
const finance = vi.hoisted(() => ({ listFinanceCategories: vi.fn() }));
vi.mock("@/features/finance/api", async (original) => ({ ...(await original<object>()), financeApi: finance }));
const saveBlob = vi.hoisted(() => vi.fn());
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), saveBlob }));
const toast = vi.hoisted(() => vi.fn());
vi.mock("@/shared/store-context", async (original) => ({ ...(await original<object>()), useToast: () => toast }));

const { ImportWizard } = await import("./ImportWizard");

// The disk: what a chosen file holds when it is read. A file left out reads its own bytes.
const disk = new Map<Blob, string>();
const RealFileReader = globalThis.FileReader;
class DiskFileReader extends RealFileReader {
  override readAsArrayBuffer(blob: Blob) {
    const text = disk.get(blob);
    super.readAsArrayBuffer(text === undefined ? blob : new Blob([text]));
  }
}

function textOf(blob: Blob): Promise<string> {
  return new Promise((resolve) => {
    const reader = new FileReader();
    // Read as bytes: a text read would drop the byte-order mark.
    reader.onload = () => resolve(new TextDecoder("utf-8", { ignoreBOM: true }).decode(reader.result as ArrayBuffer));
    reader.readAsArrayBuffer(blob);
  });
}
const sentText = (file: unknown) => textOf(file as File);
// Found by text: asking for roles among hundreds of drawn rows is slow.
const chip = (label: string) => screen.getAllByText(label).map((element) => element.closest("button")).find((button) => button !== null)!;
const chipCount = (label: string) => chip(label).textContent!.slice(label.length);

const row = (line: number, action: ImportRowResult["action"], level?: string): ImportRowResult => ({
  line, action, label: "Produto " + line, key: action === "error" ? "" : "SKU" + line, messages: level ? [{ level, text: "nota " + line }] : [],
});
const PARSED: ImportParseResult = {
  headers: ["Código", "Descrição", "Preço", ""],
  rowCount: 1234,
  sample: [["", "Pão de Queijo", "", ""], ["A1", "Açaí", "1.234,56", "x"]],
  preset: "bling",
  mapping: { sku: 0, name: 1, price: 2 },
};
const preview = (rows: ImportRowResult[]): ImportPreview => ({
  counts: {
    create: rows.filter((r) => r.action === "create").length,
    update: rows.filter((r) => r.action === "update").length,
    skip: rows.filter((r) => r.action === "skip").length,
    error: rows.filter((r) => r.action === "error").length,
  },
  rows,
});
const COMMITTED: ImportCommitResult = {
  created: 2, updated: 0, skipped: 0, failed: 3, rows: [row(2, "create"), row(3, "create"), row(4, "error"), row(5, "error"), row(6, "error")],
  headers: ["Nome", "Telefone"],
  errorRows: [4, 5, 6].map((line) => ({ line, cells: ["Cliente " + line, "+55 11 98765-4321"], messages: ["CPF inválido"] })),
};

beforeEach(() => {
  vi.stubGlobal("FileReader", DiskFileReader);
  api.parse.mockResolvedValue(PARSED);
  api.preview.mockResolvedValue(preview([row(2, "create"), row(3, "update", "warning"), row(4, "error", "error")]));
  api.commit.mockResolvedValue({ ...COMMITTED, failed: 0, errorRows: [] });
  finance.listFinanceCategories.mockResolvedValue([]);
  saveBlob.mockResolvedValue(true);
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  disk.clear();
  vi.clearAllMocks();
});

async function chooseFile(content = "Código;Descrição\n1;Pão", name = "produtos.csv") {
  const file = new File(["(bytes on disk)"], name, { type: "text/csv" });
  disk.set(file, content);
  fireEvent.change(screen.getByLabelText(T.fileInput), { target: { files: [file] } });
  await screen.findByText(T.mappingIntro);
  return file;
}

describe("ImportWizard", () => {
  it("sends the bytes read at selection with every call, though the file changed on disk after the preview", async () => {
    render(<ImportWizard kind="products" />);
    const file = await chooseFile("as chosen");
    expect(api.parse).toHaveBeenCalledWith("products", expect.anything());
    expect(screen.getByText("1.234 linha(s)")).toBeTruthy();
    expect(screen.getByText("Modelo Bling reconhecido")).toBeTruthy();
    expect((screen.getByLabelText(T.preset) as HTMLSelectElement).value).toBe("bling");
    expect(screen.getByText("Ex.: Pão de Queijo").getAttribute("title")).toBe("Pão de Queijo");
    expect(screen.getByText("Ex.: 1.234,56")).toBeTruthy();
    expect(within(screen.getByLabelText("Nome *")).getByRole("option", { name: "Coluna 4 (sem nome)" })).toBeTruthy();

    await userEvent.click(screen.getByRole("button", { name: T.seePreview }));
    await screen.findByText(T.previewIntro);
    disk.set(file, "changed on disk");
    await userEvent.click(screen.getByRole("button", { name: "Importar 2 linha(s)" }));
    await screen.findByRole("heading", { name: T.doneTitle });

    const sent = [api.parse.mock.calls[0]![1], api.preview.mock.calls[0]![1], api.commit.mock.calls[0]![1]];
    expect(await Promise.all(sent.map(sentText))).toEqual(["as chosen", "as chosen", "as chosen"]);
    expect(api.commit.mock.calls[0]![2]).toEqual(api.preview.mock.calls[0]![2]);
    expect(toast).toHaveBeenCalledWith("Importação concluída: 2 criado(s), 0 atualizado(s)");
  });

  it("a failed parse shows the message and empties the input; a preset replaces the mapping and a column choice sets it back to Manual", async () => {
    api.parse.mockRejectedValueOnce(new Error(""));
    render(<ImportWizard kind="products" />);
    const input = screen.getByLabelText(T.fileInput) as HTMLInputElement;
    fireEvent.change(input, { target: { files: [new File(["x"], "a.csv")] } });
    expect((await screen.findByRole("alert")).textContent).toBe(T.parseFailed);
    expect(input.value).toBe("");

    await chooseFile();
    const price = screen.getByLabelText("Preço de venda") as HTMLSelectElement;
    await userEvent.selectOptions(price, "Não importar");
    expect((screen.getByLabelText(T.preset) as HTMLSelectElement).value).toBe("");
    await userEvent.selectOptions(screen.getByLabelText(T.preset), "Modelo Balcora");
    expect(price.value).toBe("2");
    await userEvent.selectOptions(screen.getByLabelText("Nome *"), "Não importar");
    expect(screen.getByText("Escolha a coluna de: Nome.")).toBeTruthy();
    expect((screen.getByRole("button", { name: T.seePreview }) as HTMLButtonElement).disabled).toBe(true);
    await userEvent.click(screen.getByLabelText(T.updateExisting("produtos")));
    await userEvent.selectOptions(screen.getByLabelText("Nome *"), "Descrição");
    await userEvent.click(screen.getByRole("button", { name: T.seePreview }));
    await screen.findByText(T.previewIntro);
    expect(api.preview.mock.calls[0]![2]).toEqual({ mapping: expect.objectContaining({ name: 1, price: 2 }), updateExisting: true });
  });

  it("refuses a file past 10 MB before reading or sending it, and takes one at the bound", async () => {
    render(<ImportWizard kind="products" />);
    const input = screen.getByLabelText(T.fileInput) as HTMLInputElement;
    const sized = (size: number) => {
      const file = new File(["x"], "grande.xlsx");
      Object.defineProperty(file, "size", { value: size });
      return file;
    };
    fireEvent.change(input, { target: { files: [sized(10 * 1024 * 1024 + 1)] } });
    expect((await screen.findByRole("alert")).textContent).toBe(T.fileTooLarge);
    expect(input.value).toBe("");
    expect(api.parse).not.toHaveBeenCalled();
    fireEvent.change(input, { target: { files: [sized(10 * 1024 * 1024)] } });
    await screen.findByText(T.mappingIntro);
    expect(api.parse).toHaveBeenCalledTimes(1);
  });

  it("imports once: a second click while busy sends nothing, and a retry after a lost answer keeps the key", async () => {
    let answer!: (value: ImportCommitResult) => void;
    api.commit.mockRejectedValueOnce(new NetworkError(new Error("down"))).mockReturnValueOnce(new Promise((resolve) => (answer = resolve)));
    render(<ImportWizard kind="products" />);
    await chooseFile();
    await userEvent.click(screen.getByRole("button", { name: T.seePreview }));
    const importButton = await screen.findByRole("button", { name: "Importar 2 linha(s)" });
    await userEvent.click(importButton);
    await screen.findByRole("alert");
    const button = screen.getByRole("button", { name: "Importar 2 linha(s)" });
    act(() => {
      button.click();
      button.click();
    });
    expect(screen.getByRole("button", { name: T.importing }).hasAttribute("disabled")).toBe(true);
    expect(api.commit).toHaveBeenCalledTimes(2);
    const [first, second] = api.commit.mock.calls.map((call) => call[3] as string);
    expect(first).toMatch(/\S/);
    expect(second).toBe(first);
    await act(async () => answer({ ...COMMITTED, failed: 0, errorRows: [] }));
    await screen.findByRole("heading", { name: T.doneTitle });
  });

  it("a preview with nothing to write disables the import; Voltar ao mapeamento keeps the choices", async () => {
    api.preview.mockResolvedValue(preview([row(2, "skip"), row(3, "error")]));
    render(<ImportWizard kind="products" />);
    await chooseFile();
    await userEvent.click(screen.getByRole("button", { name: T.seePreview }));
    expect(((await screen.findByRole("button", { name: "Importar 0 linha(s)" })) as HTMLButtonElement).disabled).toBe(true);
    await userEvent.click(screen.getByRole("button", { name: T.backToMapping }));
    expect((screen.getByLabelText("Preço de venda") as HTMLSelectElement).value).toBe("2");
  });

  it("draws 200 rows of the filter and 200 more per click; a chip starts again at 200", async () => {
    const rows = Array.from({ length: 450 }, (_, index) => row(index + 2, index % 9 === 0 ? "error" : "create"));
    api.preview.mockResolvedValue(preview(rows));
    render(<ImportWizard kind="products" />);
    await chooseFile();
    await userEvent.click(screen.getByRole("button", { name: T.seePreview }));
    await screen.findByText(T.previewIntro);
    const drawn = () => screen.getAllByText(/^Produto \d+$/).length;
    expect(drawn()).toBe(200);
    await userEvent.click(screen.getByText("Mostrar mais 200 de 250"));
    expect(drawn()).toBe(400);
    await userEvent.click(screen.getByText("Mostrar mais 50 de 50"));
    expect(drawn()).toBe(450);
    expect(screen.queryByText(/^Mostrar mais/)).toBeNull();
    expect([T.chipAll, T.chipErrors, T.chipWarnings].map(chipCount)).toEqual(["450", "50", "0"]);
    await userEvent.click(chip(T.chipErrors));
    expect(drawn()).toBe(50);
    await userEvent.click(chip(T.chipAll));
    expect(drawn()).toBe(200);
    await userEvent.click(chip(T.chipWarnings));
    expect(screen.getByText(T.emptyFilter)).toBeTruthy();
  });

  it("a commit with failed rows opens the table on Com erro and saves them as CSV", async () => {
    api.commit.mockResolvedValue(COMMITTED);
    render(<ImportWizard kind="customers" />);
    await chooseFile();
    await userEvent.click(screen.getByRole("button", { name: T.seePreview }));
    await userEvent.click(await screen.findByRole("button", { name: "Importar 2 linha(s)" }));
    await screen.findByRole("heading", { name: T.doneTitle });
    expect(chip(T.chipErrors).getAttribute("aria-pressed")).toBe("true");
    expect(chipCount(T.chipErrors)).toBe("3");
    expect(screen.getAllByText(/^Produto \d+$/).map((cell) => cell.textContent)).toEqual(["Produto 4", "Produto 5", "Produto 6"]);
    await userEvent.click(screen.getByRole("button", { name: T.downloadErrors }));
    const [blob, name] = saveBlob.mock.calls[0]! as [Blob, string];
    expect(name).toBe("linhas-com-erro-customers.csv");
    expect(blob.type).toBe("text/csv;charset=utf-8");
    expect(await textOf(blob)).toContain("Linha;Nome;Telefone;Erros\r\n4;Cliente 4;'+55 11 98765-4321;CPF inválido\r\n");
    await userEvent.click(screen.getByRole("button", { name: T.importAnother }));
    expect(screen.getByRole("button", { name: T.selectFile })).toBeTruthy();
  });

  it("titles: the categories follow the direction, a late answer for the old one is dropped, and the options carry both", async () => {
    const category = (id: string, direction: "in" | "out", parentId: string | null = "g", active = true) => ({ id, name: "Cat " + id, direction, parentId, active });
    let lateIncome!: (value: unknown) => void;
    finance.listFinanceCategories.mockImplementation(({ direction }: { direction: string }) =>
      direction === "in" ? new Promise((resolve) => (lateIncome = resolve)) : Promise.resolve([category("aluguel", "out"), category("grupo", "out", null), category("velha", "out", "g", false)]),
    );
    api.parse.mockResolvedValue({ ...PARSED, headers: ["Vencimento", "Valor"], mapping: { dueDate: 0, amount: 1 }, preset: null });
    render(<ImportWizard kind="titles" />);
    await chooseFile();
    // The categories are asked for once the mapping step is shown, after its first render.
    await waitFor(() => expect(finance.listFinanceCategories).toHaveBeenCalledWith({ direction: "in", leavesOnly: true }));
    await userEvent.selectOptions(screen.getByLabelText(T.directionLabel), "payable");
    const select = screen.getByLabelText(T.defaultCategory) as HTMLSelectElement;
    await waitFor(() => expect(select.value).toBe("aluguel"));
    await act(async () => lateIncome([category("vendas", "in")]));
    expect(within(select).getAllByRole("option").map((option) => option.textContent)).toEqual([T.noDefaultCategory, "Cat aluguel"]);
    await userEvent.click(screen.getByRole("button", { name: T.seePreview }));
    await screen.findByText(T.previewIntro);
    expect(api.preview.mock.calls[0]![2]).toEqual({ mapping: expect.objectContaining({ dueDate: 0, amount: 1 }), updateExisting: false, direction: "payable", defaultCategoryId: "aluguel" });
    await userEvent.click(screen.getByRole("button", { name: "Importar 2 linha(s)" }));
    await screen.findByRole("heading", { name: T.doneTitle });
    expect(api.commit.mock.calls[0]![2]).toEqual(api.preview.mock.calls[0]![2]);
  });

  it("saves the kind's template", async () => {
    render(<ImportWizard kind="titles" />);
    await userEvent.click(screen.getByRole("button", { name: T.downloadTemplate }));
    const [blob, name] = saveBlob.mock.calls[0]! as [Blob, string];
    expect(name).toBe("modelo-contas-balcora.csv");
    expect(await textOf(blob)).toBe("\ufeffCliente/Fornecedor;CPF/CNPJ;Emissão;Vencimento;Competência;Valor;Valor pago;Situação;Nº documento;Categoria;Descrição\r\n");
  });
});
