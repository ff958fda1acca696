import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { Page } from "playwright-core";
import { CERTIFICATE_TEXTS as T } from "../features/settings/fiscal-texts";
import { signIn, useE2eSuite, type E2e } from "./harness";

let e2e: E2e;
let page: Page;

// The refusal the second test provokes on purpose; the browser reports it as a failed resource.
useE2eSuite({ noise: [/Failed to load resource: the server responded with a status of 422/], use: (test) => ({ e2e, page } = test) });

// The stand-in's test certificate: a small JSON text sent as the .pfx file.
const certificateFile = (password: string) => ({
  name: "loja.pfx",
  mimeType: "application/x-pkcs12",
  buffer: Buffer.from(JSON.stringify({ subject: "LOJA DEMO COMERCIO LTDA", cnpj: "11222333000181", expiry: "2099-12-31", password })),
});

async function chooseCertificate(password: string) {
  await signIn(page, "gerente@loja.test");
  await page.goto("/settings/");
  await page.getByText("Nenhum certificado instalado").waitFor();
  await page.getByLabel(T.file, { exact: true }).setInputFiles(certificateFile("segredo-do-a1"));
  await page.getByLabel(T.password, { exact: true }).fill(password);
  await page.getByRole("button", { name: T.install, exact: true }).click();
}

describe("the company's A1 certificate", () => {
  it("installs a certificate and shows its subject, validity and the replace button", async () => {
    await chooseCertificate("segredo-do-a1");
    await page.getByText(T.installed).waitFor();
    await page.getByText("LOJA DEMO COMERCIO LTDA").waitFor();
    await page.getByText(T.badges.valid, { exact: true }).waitFor();
    await page.getByRole("button", { name: T.replace, exact: true }).waitFor();
    assert.equal(await page.getByLabel(T.password, { exact: true }).inputValue(), "");
    assert.equal(e2e.stub.state.stores[0]!.company!.certificateStatus, "valid");
  });

  it("a wrong password is refused with the server's message and nothing changes", async () => {
    await chooseCertificate("outra-senha");
    await page.getByRole("alert").getByText("Senha do certificado incorreta.").waitFor();
    await page.getByText("Nenhum certificado instalado").waitFor();
    assert.equal(e2e.stub.state.stores[0]!.company!.certificateStatus, "missing");
  });
});
