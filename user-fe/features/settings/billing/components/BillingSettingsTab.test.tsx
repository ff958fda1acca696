// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { actOnSight } from "@/shared/testing/act-on-sight.testing";
import type { BillingAccount, BillingAccountInput, BillingAccountTest, BillingReadiness } from "@/features/billing";
import { AGREEMENT_TEXTS as T } from "../agreement-texts";

const api = {
  getBillingAccount: vi.fn<() => Promise<BillingAccount | null>>(),
  getBillingReadiness: vi.fn<() => Promise<BillingReadiness>>(),
  getBillingOnboarding: vi.fn(async () => ({ completed: true, doneCount: 6, total: 6, currentKey: "production_boleto", provider: null, steps: [] })),
  saveBillingAccount: vi.fn<(input: BillingAccountInput) => Promise<unknown>>(),
  testBillingAccount: vi.fn<() => Promise<BillingAccountTest>>(),
};
vi.mock("@/features/billing/api", async (original) => {
  const actual = await original<typeof import("@/features/billing/api")>();
  return { ...actual, billingApi: { ...actual.billingApi, ...api } };
});
const listCashAccounts = vi.fn(async () => [
  { id: "acc-banco", name: "Conta corrente", active: true, systemKey: null },
  { id: "acc-antiga", name: "Conta antiga", active: false, systemKey: null },
]);
vi.mock("@/features/finance", async (original) => {
  const actual = await original<typeof import("@/features/finance")>();
  return { ...actual, financeApi: { ...actual.financeApi, listCashAccounts: () => listCashAccounts() } };
});
// The cards that need an agreement have their own tests.
vi.mock("./MailSenderCard", () => ({ MailSenderCard: () => <p>cartão de e-mail</p> }));
vi.mock("./RemindersCard", () => ({ RemindersCard: () => null }));
vi.mock("./MonthlyChargesCard", () => ({ MonthlyChargesCard: () => null }));
const { ToastProvider } = await import("@/shared/store-context");
const { BillingSettingsTab } = await import("./BillingSettingsTab");

const sicoob: BillingAccount = {
  provider: "sicoob", environment: "homologacao", numeroCliente: 123456, numeroContaCorrente: 987654, codigoModalidade: 1, numeroContratoCobranca: null,
  cashAccountId: null, withPix: true, numeroCarteira: 17, numeroVariacaoCarteira: null, agencia: null, nextTituloNumero: null,
  afterDueAction: null, afterDueDays: null, hasClientId: true, hasClientSecret: true, hasCertificate: true, hasAppKey: false,
};
const readiness: BillingReadiness = { ready: false, items: [{ key: "certificate", label: "Certificado digital A1", status: "missing", detail: "Instale o certificado.", href: "/settings?tab=empresa" }] };

function open() {
  render(
    <ToastProvider>
      <BillingSettingsTab />
    </ToastProvider>,
  );
}
const card = () => screen.getByRole("heading", { name: /^Convênio / }).closest("[id]") as HTMLElement;
const type = (label: string, value: string) => fireEvent.change(within(card()).getByLabelText(label), { target: { value } });

beforeEach(() => {
  Object.values(api).forEach((mock) => mock.mockClear());
  api.getBillingAccount.mockReset().mockResolvedValue(sicoob);
  api.getBillingReadiness.mockReset().mockResolvedValue(readiness);
  api.saveBillingAccount.mockReset().mockResolvedValue({});
  api.testBillingAccount.mockReset();
  window.location.hash = "";
});
afterEach(cleanup);

describe("BillingSettingsTab", () => {
  it("shows the load error with a retry when the agreement cannot be read, then the cards", async () => {
    api.getBillingAccount.mockRejectedValueOnce(new Error("down"));
    open();
    fireEvent.click(await screen.findByRole("button", { name: "Tentar novamente" }));
    expect(await screen.findByRole("heading", { name: "Convênio Sicoob" })).toBeTruthy();
    expect(screen.getByText("cartão de e-mail")).toBeTruthy();
    expect(screen.getByText("O que falta para emitir boleto")).toBeTruthy();
    expect(screen.getByRole("link", { name: "Resolver" }).getAttribute("href")).toBe("/settings?tab=empresa");
    // Only the active cash accounts are offered.
    expect(within(card()).getByLabelText(T.cashAccount).textContent).toBe("Banco (padrão)Conta corrente");
  });

  it("a first Banco Inter save without files names all three missing items and sends nothing", async () => {
    api.getBillingAccount.mockResolvedValue(null);
    open();
    await screen.findByRole("heading", { name: "Convênio Sicoob" });
    fireEvent.click(screen.getByRole("button", { name: "Banco Inter" }));
    fireEvent.click(screen.getByRole("button", { name: T.save }));
    expect(screen.getByRole("alert").textContent).toBe("Informe client_id, client_secret, certificado (.crt) e chave (.key) da integração Inter.");
    expect(api.saveBillingAccount).not.toHaveBeenCalled();
    expect((screen.getByRole("button", { name: T.test }) as HTMLButtonElement).disabled).toBe(true);
    // Without an agreement, nothing that needs one.
    expect(screen.queryByText("cartão de e-mail")).toBeNull();
  });

  it("switching a stored Sicoob agreement to Banco do Brasil opens its three credential inputs; a protest of 2 days is refused", async () => {
    open();
    await screen.findByRole("heading", { name: "Convênio Sicoob" });
    expect(within(card()).getByText(T.configured)).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Banco do Brasil" }));
    expect(within(card()).queryByText(T.configured)).toBeNull();
    for (const label of ["client_id do aplicativo BB", "client_secret", "developer_application_key"]) expect(within(card()).getByLabelText(label)).toBeTruthy();
    type("Número do convênio", "1234567");
    type("Agência (sem o dígito)", "12a34");
    type("Variação da carteira", "35");
    for (const [label, value] of [["client_id do aplicativo BB", "id"], ["client_secret", "s"], ["developer_application_key", "k"]] as const) type(label, value);
    fireEvent.click(within(card()).getByRole("radio", { name: "Protestar" }));
    type("Dias após o vencimento", "2");
    fireEvent.click(screen.getByRole("button", { name: T.save }));
    expect(screen.getByRole("alert").textContent).toBe("O protesto vai de 3 a 29 dias após o vencimento.");
    expect(api.saveBillingAccount).not.toHaveBeenCalled();
    expect((within(card()).getByLabelText("Agência (sem o dígito)") as HTMLInputElement).value).toBe("1234");
  });

  it("saves the agreement, says so and reads the tab and the first steps again; a failed test shows the bank's words", async () => {
    open();
    // Chosen the moment the loaded card shows: nothing the card does after showing may undo it.
    await actOnSight(() => screen.queryByRole("button", { name: "Produção" }), (production) => fireEvent.click(production));
    expect(screen.getByText(T.productionWarning("Sicoob"))).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: T.save }));
    await waitFor(() => expect(api.getBillingAccount).toHaveBeenCalledTimes(2));
    expect(api.saveBillingAccount.mock.calls[0]![0]).toStrictEqual({
      provider: "sicoob", environment: "producao", numeroCliente: 123456, numeroContaCorrente: 987654, codigoModalidade: 1, numeroContratoCobranca: null, cashAccountId: null, withPix: true,
    });
    expect(await screen.findByText(T.saved)).toBeTruthy();
    expect(api.getBillingOnboarding).toHaveBeenCalledTimes(2);

    api.testBillingAccount.mockRejectedValueOnce(new Error("x"));
    fireEvent.click(screen.getByRole("button", { name: T.test }));
    expect(await screen.findByText("Falhou: Não foi possível testar.")).toBeTruthy();
    await waitFor(() => expect(api.getBillingReadiness).toHaveBeenCalledTimes(3));
    api.testBillingAccount.mockResolvedValueOnce({ ok: true, message: "", testedAt: "2026-01-01T00:00:00Z" });
    fireEvent.click(screen.getByRole("button", { name: T.test }));
    expect(await screen.findByText("O Sicoob aceitou a credencial.")).toBeTruthy();
  });

  it("an address naming the agreement card scrolls to it and focuses its first input", async () => {
    window.location.hash = "#convenio-sicoob";
    const scrolled = vi.fn();
    Element.prototype.scrollIntoView = scrolled;
    open();
    await screen.findByRole("heading", { name: "Convênio Sicoob" });
    await waitFor(() => expect(document.activeElement).toBe(within(card()).getByLabelText("Código do beneficiário")));
    expect(scrolled).toHaveBeenCalled();
  });
});
