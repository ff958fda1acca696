// @vitest-environment jsdom
// The registers' forms hold the CFOP and issuer rules before anything is sent; the NFC-e select
// offers only natures the NFC-e accepts.
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const calls: { path: string; init?: RequestInit }[] = [];
let issuers: unknown[] = [];
const NATURES = [
  { id: "n1", description: "Venda de mercadoria", cfopInternal: "5102", cfopInterstate: "6102", csosn: "102", cst: null, purpose: "normal", useProductTax: true, usedByNfce: true },
  { id: "n2", description: "Devolução de compra", cfopInternal: "5202", cfopInterstate: "6202", csosn: "900", cst: null, purpose: "devolucao", useProductTax: false, usedByNfce: false },
  { id: "n3", description: "Venda com ST", cfopInternal: "5405", cfopInterstate: "6404", csosn: "500", cst: null, purpose: "normal", useProductTax: false, usedByNfce: false },
];
vi.mock("@/shared/api", async (original) => ({
  ...(await original<object>()),
  apiJson: vi.fn(async (path: string, init?: RequestInit) => {
    calls.push({ path, init });
    if (path === "/fiscal/operation-natures" && !init) return NATURES;
    if (path === "/fiscal/issuers" && !init) return issuers;
    return {};
  }),
}));
const toast = vi.fn();
vi.mock("@/shared/store-context", async (original) => ({ ...(await original<object>()), useToast: () => toast }));

const { OperationNaturesCard, FiscalIssuersCard } = await import("../index");

beforeEach(() => {
  calls.length = 0;
  issuers = [];
  toast.mockReset();
});
afterEach(cleanup);

const writes = () => calls.filter((call) => call.init !== undefined);

describe("FiscalIssuersCard", () => {
  it("reads the list again when the company's saved name or CNPJ changes: the company's row mirrors them", async () => {
    const company = (tradeName: string, cnpj: string) => ({ id: "iss-company", legalName: tradeName + " Ltda", tradeName, cnpj, uf: "SP", crt: 1, active: true, systemKey: "company" });
    issuers = [company("Loja Antiga", "11222333000181")];
    const { rerender } = render(<FiscalIssuersCard companyKey="Loja Antiga" />);
    await screen.findByText("Loja Antiga");
    rerender(<FiscalIssuersCard companyKey="Loja Antiga" />);
    issuers = [company("Loja Nova", "11444777000161")];
    rerender(<FiscalIssuersCard companyKey="Loja Nova" />);
    expect(await screen.findByText("Loja Nova")).toBeTruthy();
    expect(screen.getByText("11.444.777/0001-61")).toBeTruthy();
    expect(calls.filter((call) => call.path === "/fiscal/issuers")).toHaveLength(2);
  });

  async function fillNewIssuer(uf: string, city: string) {
    render(<FiscalIssuersCard />);
    await screen.findByText("Nenhum emitente cadastrado.");
    await userEvent.click(screen.getByRole("button", { name: "Novo emitente" }));
    const dialog = screen.getByRole("dialog");
    await userEvent.type(within(dialog).getByLabelText("CNPJ"), "11444777000161");
    await userEvent.type(within(dialog).getByLabelText("Razão social"), "Filial Ltda");
    await userEvent.selectOptions(within(dialog).getByLabelText("UF"), uf);
    await userEvent.type(within(dialog).getByLabelText("Código IBGE do município"), city);
    await userEvent.click(within(dialog).getByRole("button", { name: "Cadastrar" }));
    return dialog;
  }

  it("refuses an issuer in SP whose city code begins with RJ's, and sends nothing", async () => {
    const dialog = await fillNewIssuer("SP", "3304557");
    await within(dialog).findByText("Código IBGE do município deve ter 7 dígitos e começar pelo código da UF.");
    expect(writes()).toEqual([]);
  });

  it("creates an issuer in RJ with the CNPJ's digits only, then reloads", async () => {
    await fillNewIssuer("RJ", "3304557");
    await waitFor(() => expect(writes()).toHaveLength(1));
    expect(writes()[0]!.path).toBe("/fiscal/issuers");
    expect(JSON.parse(String(writes()[0]!.init!.body))).toEqual({ ie: null, crt: 3, legalName: "Filial Ltda", tradeName: null, uf: "RJ", ibgeCityCode: "3304557", cnpj: "11444777000161" });
    expect(toast).toHaveBeenCalledWith("Emitente cadastrado");
  });
});

describe("OperationNaturesCard", () => {
  it("offers the NFC-e nature and the acceptable ones, and refuses CFOPs of two directions", async () => {
    render(<OperationNaturesCard canEdit />);
    const select = await screen.findByLabelText("Natureza da NFC-e");
    await screen.findByText("5.102 / 6.102");
    expect(within(select).getAllByRole("option").map((o) => o.textContent)).toEqual(["Selecione", "Venda de mercadoria", "Venda com ST"]);

    await userEvent.click(screen.getByRole("button", { name: "Nova natureza" }));
    const dialog = screen.getByRole("dialog");
    await userEvent.type(within(dialog).getByLabelText("Descrição"), "Compra");
    const interstate = within(dialog).getByLabelText("CFOP fora do estado");
    await userEvent.clear(interstate);
    await userEvent.type(interstate, "2102");
    await userEvent.click(within(dialog).getByRole("button", { name: "Cadastrar" }));
    await within(dialog).findByText("Os dois CFOP precisam ser da mesma direção: 5 com 6, ou 1 com 2");
    expect(writes()).toEqual([]);
  });

  it("without canEdit the select is disabled and nothing can be added or edited", async () => {
    render(<OperationNaturesCard canEdit={false} />);
    await screen.findByText("5.102 / 6.102");
    expect((screen.getByLabelText("Natureza da NFC-e") as HTMLSelectElement).disabled).toBe(true);
    expect(screen.queryByRole("button", { name: "Nova natureza" })).toBeNull();
    expect(screen.queryByRole("button", { name: "Editar Venda de mercadoria" })).toBeNull();
  });
});
