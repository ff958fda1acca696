// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { NfseMirror } from "./NfseMirror";
import { serviceInvoiceOf } from "./fixtures.testing";

const invoice = serviceInvoiceOf({
  provider: "nacional",
  status: "enviada",
  nfseNumber: null,
  nfseKey: null,
  issuedAt: null,
  competence: "2026-03-01",
  authorizedAt: null,
  description: "Entrega\nMontagem",
  issRate: 2.5,
  issAmount: 0.2,
  issWithheld: true,
  serviceCode: "010101",
});

afterEach(cleanup);

describe("NFS-e mirror", () => {
  it.each([
    ["a known taker with a CNPJ", { name: "Padaria Pão Quente", document: "11222333000181", email: "p@q.test" }, ["PADARIA PÃO QUENTE", "CNPJ 11.222.333/0001-81", "p@q.test"]],
    ["no taker", null, ["Consumidor não identificado", "Tomador não identificado"]],
  ])("%s", (_name, customer, lines) => {
    render(<NfseMirror invoice={invoice} company={{ name: "Loja Demo Ltda", tradeName: "Loja Demo", cnpj: "11444777000161", ccm: "12345678" }} fallbackName="Balcão" customer={customer} />);
    const text = document.getElementById("nfse-mirror")!.textContent!;
    for (const line of [...lines, "LOJA DEMO LTDA", "CNPJ 11.444.777/0001-61", "CCM 12345678", "Competência: 01/03/2026", "Autorização: Não autorizada", "Chave de acesso: Sem chave", "Alíquota ISS: 2,5%", "ISS retido: Sim"]) {
      expect(text, line).toContain(line);
    }
    expect(screen.getByText(/Consulta pela chave: https:\/\/www\.producaorestrita\.nfse\.gov\.br\/consultapublica/)).toBeTruthy();
  });
});
