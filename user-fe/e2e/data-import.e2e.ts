// The import wizard in Chromium against the stand-in: 1,000 products from an XLSX made here, and
// 200 customers from a CSV with errors whose error rows are saved, and read back unchanged.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { describe, it } from "node:test";
import type { BrowserContext, Page } from "playwright-core";
import { cpfOf, csvBytes, xlsxBytes } from "../../backend-stub/src/index";
import { IMPORT_TEXTS as T } from "../features/data-import/texts";
import { seedSession, useE2eSuite, type E2e } from "./harness";

let e2e: E2e;
let context: BrowserContext;
let page: Page;

useE2eSuite({ use: (test) => ({ e2e, context, page } = test) });

const XLSX_TYPE = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
const storeProducts = () => e2e.stub.state.products.filter((product) => product.storeId === "store-1");

async function choose(name: string, mimeType: string, bytes: Uint8Array): Promise<void> {
  await page.getByLabel(T.fileInput).setInputFiles({ name, mimeType, buffer: Buffer.from(bytes) });
  await page.getByText(T.mappingIntro).waitFor();
}

describe("spreadsheet import", () => {
  it("imports 1,000 products from an XLSX exported by Bling, once", async () => {
    const rows = Array.from({ length: 1000 }, (_, index) => [`IMP-${index}`, index === 0 ? "Pão de Queijo" : `Produto ${index}`, `0${String(100_000_000_000 + index)}`, index === 0 ? "1.234,56" : index + 0.5, 3]);
    const bytes = await xlsxBytes([["Código", "Descrição", "GTIN/EAN", "Preço", "Estoque"], ...rows]);
    const before = storeProducts().length;
    await seedSession(e2e, context, "gerente@loja.test");
    await page.goto("/importar/");
    await page.getByRole("heading", { name: T.title }).waitFor();
    await choose("produtos.xlsx", XLSX_TYPE, bytes);
    await page.getByText(T.rowCount("1.000")).waitFor();
    await page.getByText(T.presetRecognised("Bling")).waitFor();
    await page.getByText("Ex.: Pão de Queijo").waitFor();

    await page.getByRole("button", { name: T.seePreview }).click();
    await page.getByRole("heading", { name: T.previewTitle }).waitFor();
    assert.equal(storeProducts().length, before, "the preview writes nothing");
    await page.getByRole("button", { name: "Mostrar mais 200 de 800" }).waitFor();
    await page.getByRole("button", { name: T.importRows(1000) }).click();
    await page.getByRole("heading", { name: T.doneTitle }).waitFor();
    await page.getByText("Importação concluída: 1000 criado(s), 0 atualizado(s)").waitFor();

    assert.equal(storeProducts().length, before + 1000);
    assert.equal(e2e.stub.control.requestCount("/imports/products/commit", "POST"), 1);
    const first = storeProducts().find((product) => product.sku === "IMP-0")!;
    assert.deepEqual([first.name, first.barcode, first.price, first.stock], ["Pão de Queijo", "0100000000000", 1234.56, 3]);
    assert.equal(storeProducts().find((product) => product.sku === "IMP-999")!.price, 999.5);
  });

  it("imports 200 customers from a CSV with errors, saves the error rows, and those rows read back as they were", async () => {
    const header = "Nome;CPF/CNPJ;Telefone;Cidade;Ativo";
    // Every tenth customer has a CPF with a wrong check digit; its phone and a "-" must survive the way out and back.
    const lines = Array.from({ length: 200 }, (_, index) => {
      const document = index % 10 === 9 ? cpfOf(300_000_000 + index).slice(0, 10) + String((Number(cpfOf(300_000_000 + index)[10]) + 1) % 10) : cpfOf(300_000_000 + index);
      return [`Cliente ${index + 1}`, document, `+55 11 98765-${String(index).padStart(4, "0")}`, index % 10 === 9 ? "-" : "São Paulo", "Ativo"].join(";");
    });
    const customersBefore = e2e.stub.state.customers.length;
    await seedSession(e2e, context, "gerente@loja.test");
    await page.goto("/importar/?tipo=customers");
    await page.getByRole("tab", { name: "Clientes", selected: true }).waitFor();
    await choose("clientes.csv", "text/csv", csvBytes([header, ...lines]));
    await page.getByText(T.presetRecognised("Balcora")).waitFor();
    await page.getByRole("button", { name: T.seePreview }).click();
    await page.getByRole("heading", { name: T.previewTitle }).waitFor();
    await page.getByRole("button", { name: T.importRows(180) }).click();
    await page.getByRole("heading", { name: T.doneTitle }).waitFor();
    assert.equal(e2e.stub.state.customers.length, customersBefore + 180);
    await page.getByRole("button", { name: /^Com erro/, pressed: true }).waitFor();

    const download = page.waitForEvent("download");
    await page.getByRole("button", { name: T.downloadErrors }).click();
    const saved = await download;
    assert.equal(saved.suggestedFilename(), "linhas-com-erro-customers.csv");
    const text = await readFile((await saved.path())!, "utf8");
    const savedLines = text.split("\r\n");
    assert.equal(savedLines[0], "\ufeffLinha;Nome;CPF/CNPJ;Telefone;Cidade;Ativo;Erros");
    assert.equal(savedLines.length, 1 + 20 + 1);
    assert.ok(text.endsWith("\r\n"));

    // The saved file goes back in as it is: each row's cells are the sheet's cells again.
    await page.getByRole("button", { name: T.importAnother }).click();
    await choose("linhas-com-erro-customers.csv", "text/csv", await readFile((await saved.path())!));
    await page.getByText(T.rowCount("20")).waitFor();
    const session = await e2e.stub.control.signIn("gerente@loja.test");
    const form = new FormData();
    form.append("file", new Blob([await readFile((await saved.path())!)]), "linhas.csv");
    const parsed = (await (await fetch(`${e2e.stub.url}/imports/customers/parse?storeId=store-1`, { method: "POST", body: form, headers: { Authorization: `Bearer ${session.token}` } })).json()) as { sample: string[][] };
    const original = (line: string) => line.split(";");
    assert.deepEqual(
      parsed.sample.map((cells) => cells.slice(1, 6)),
      [9, 19, 29, 39, 49].map((index) => original(lines[index]!)),
    );
  });
});
