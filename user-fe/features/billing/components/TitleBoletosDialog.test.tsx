// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { BoletoIssueOutcome, ShareLink, TitleBoletoInstallment, TitleBoletoPreview } from "../records";
import { TITLE_BOLETOS_TEXTS as T } from "../texts";

const api = {
  previewTitleBoletos: vi.fn<(id: string) => Promise<TitleBoletoPreview>>(),
  registerTitleBoletos: vi.fn<(id: string, call?: { idempotencyKey?: string }) => Promise<BoletoIssueOutcome[]>>(),
  shareTitleLink: vi.fn<(id: string) => Promise<ShareLink>>(),
  listTitleSendLogs: vi.fn(async () => []),
  createSendLog: vi.fn(async () => ({})),
  sendTitleBoletos: vi.fn(),
};
vi.mock("../api", async (original) => {
  const actual = await original<typeof import("../api")>();
  return { ...actual, billingApi: { ...actual.billingApi, ...api } };
});
const copied = vi.fn<(text: string) => Promise<boolean>>();
vi.mock("@/shared/platform/copy-text", () => ({ copyText: (text: string) => copied(text) }));

const { ToastProvider } = await import("@/shared/store-context");
const { PUBLIC_SITE_NOT_CONFIGURED } = await import("@/shared/config");
const { TitleBoletosDialog } = await import("./TitleBoletosDialog");

const installment = (number: number, fields: Partial<TitleBoletoInstallment> = {}): TitleBoletoInstallment => ({
  installmentId: `i${number}`, number, dueDate: `2030-0${number}-10`, amount: 100, chargeId: null, nossoNumero: null, problems: [], ...fields,
});
const preview = (installments: TitleBoletoInstallment[]): TitleBoletoPreview => ({
  description: "Pedido 12", payer: { name: "João da Silva" }, email: "joao@cliente.test", bank: "Sicoob", environment: "homologacao", installmentCount: installments.length, installments,
});
const registered = (number: number, nosso = "000" + String(1000 + number).padStart(17, "0")) => installment(number, { chargeId: `c${number}`, nossoNumero: nosso });

function open(onChanged = vi.fn()) {
  render(
    <ToastProvider>
      <TitleBoletosDialog titleId="t1" onClose={() => {}} onChanged={onChanged} />
    </ToastProvider>,
  );
  return onChanged;
}
const rowTexts = () => within(screen.getByRole("table", { name: T.tableLabel })).getAllByRole("row").slice(1).map((row) => row.textContent!.replace(/\u00a0/g, " "));

beforeEach(() => {
  Object.values(api).forEach((mock) => mock.mockReset());
  api.listTitleSendLogs.mockResolvedValue([]);
  api.createSendLog.mockResolvedValue({});
  api.shareTitleLink.mockResolvedValue({ token: "tok/1", customerName: "João da Silva", phone: "+55 11 98765-4321" });
  copied.mockReset();
  delete (window as { __BALCORA_SHELL__?: unknown }).__BALCORA_SHELL__;
});
afterEach(cleanup);

describe("TitleBoletosDialog", () => {
  it("a title whose every instalment is blocked shows each reason and offers nothing to register", async () => {
    api.previewTitleBoletos.mockResolvedValue(preview([1, 2, 3].map((n) => installment(n, { problems: [{ message: `Motivo ${n}` }] }))));
    open();
    await screen.findByText("Pedido 12");
    expect(rowTexts()).toEqual(["1/310/01/2030R$ 100,00Motivo 1", "2/310/02/2030R$ 100,00Motivo 2", "3/310/03/2030R$ 100,00Motivo 3"]);
    expect(screen.getByText(T.blocked(3))).toBeTruthy();
    expect((screen.getByRole("button", { name: T.nothingToIssue }) as HTMLButtonElement).disabled).toBe(true);
    expect(screen.queryByText(/Registrar põe/)).toBeNull();
    expect(document.body.textContent!.replace(/\u00a0/g, " ")).toContain("3 parcelas · total R$ 300,00");
  });

  it("a registration in which instalment 2 fails shows the bank's reason there and offers the one left", async () => {
    api.previewTitleBoletos.mockResolvedValueOnce(preview([installment(1), installment(2), installment(3)]));
    api.previewTitleBoletos.mockResolvedValueOnce(preview([registered(1), installment(2), registered(3)]));
    api.registerTitleBoletos.mockResolvedValue([
      { installmentId: "i1", number: 1, outcome: "emitido", message: null },
      { installmentId: "i2", number: 2, outcome: "falhou", message: "CEP inválido no banco." },
      { installmentId: "i3", number: 3, outcome: "emitido", message: null },
    ]);
    const onChanged = open();
    await screen.findByText(/Registrar põe os 3 boletos no Sicoob \(homologação, só teste\)\. .*, se o banco exigir\./);
    fireEvent.click(screen.getByRole("button", { name: T.register(3) }));
    await screen.findByText("Não emitido: CEP inválido no banco.");
    expect(rowTexts()).toEqual(["1/310/01/2030R$ 100,00Emitido nº 1001", "2/310/02/2030R$ 100,00Não emitido: CEP inválido no banco.", "3/310/03/2030R$ 100,00Emitido nº 1003"]);
    expect(screen.getByRole("button", { name: T.register(1) })).toBeTruthy();
    expect(onChanged).toHaveBeenCalledTimes(1);
    expect(api.registerTitleBoletos.mock.calls[0]![1]?.idempotencyKey).toBeTruthy();
  });

  it("the message's link is the public page on a reachable origin; copying it logs the send once", async () => {
    api.previewTitleBoletos.mockResolvedValue(preview([registered(1), registered(2)]));
    copied.mockResolvedValue(true);
    open();
    const copy = await screen.findByRole("button", { name: T.copyMessage });
    await waitFor(() => expect((copy as HTMLButtonElement).disabled).toBe(false));
    fireEvent.click(copy);
    await screen.findByText(T.copiedAndLogged);
    expect(copied.mock.calls[0]![0]).toContain(window.location.origin + "/boleto/?t=tok%2F1");
    expect(api.createSendLog).toHaveBeenCalledTimes(1);
    expect(api.createSendLog).toHaveBeenCalledWith({ titleId: "t1", recipient: "+55 11 98765-4321", count: 2 }, { idempotencyKey: expect.any(String) });

    // Copying the same message again is the same send: it goes under the same key, which the back-end logs once.
    fireEvent.click(copy);
    await waitFor(() => expect(api.createSendLog).toHaveBeenCalledTimes(2));
    const keys = (api.createSendLog.mock.calls as unknown as [unknown, { idempotencyKey: string }][]).map(([, call]) => call.idempotencyKey);
    expect(keys[1]).toBe(keys[0]);
  });

  it("a copy that fails logs nothing", async () => {
    api.previewTitleBoletos.mockResolvedValue(preview([registered(1)]));
    copied.mockResolvedValue(false);
    open();
    const copy = await screen.findByRole("button", { name: T.copyMessage });
    await waitFor(() => expect((copy as HTMLButtonElement).disabled).toBe(false));
    fireEvent.click(copy);
    await screen.findByText(T.copyFailed);
    expect(api.createSendLog).not.toHaveBeenCalled();
  });

  it("inside the shell without a public site no link is handed out: the application's own origin never reaches a customer", async () => {
    (window as { __BALCORA_SHELL__?: unknown }).__BALCORA_SHELL__ = true;
    api.previewTitleBoletos.mockResolvedValue(preview([registered(1)]));
    open();
    await screen.findByText(PUBLIC_SITE_NOT_CONFIGURED);
    expect((screen.getByRole("button", { name: T.copyMessage }) as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByRole("button", { name: T.whatsapp }) as HTMLButtonElement).disabled).toBe(true);
  });

  it("an e-mail whose answer was lost goes again under the same key, also from the dialog opened again; the next e-mail is a new one", async () => {
    const { NetworkError } = await import("@/shared/api");
    api.previewTitleBoletos.mockResolvedValue(preview([registered(1), registered(2)]));
    api.sendTitleBoletos.mockRejectedValueOnce(new NetworkError(new Error("lost")));
    api.sendTitleBoletos.mockResolvedValue({ delivery: "sent", count: 2, to: "joao@cliente.test" });
    open();
    fireEvent.click(await screen.findByRole("button", { name: T.emailSeveral }));
    await screen.findByRole("alert");
    cleanup();
    open();
    fireEvent.click(await screen.findByRole("button", { name: T.emailSeveral }));
    await screen.findByText(T.emailSent(2, "joao@cliente.test"));
    fireEvent.click(screen.getByRole("button", { name: T.emailSeveral }));
    await waitFor(() => expect(api.sendTitleBoletos).toHaveBeenCalledTimes(3));
    const keys = (api.sendTitleBoletos.mock.calls as unknown as [string, { idempotencyKey: string }][]).map(([, call]) => call.idempotencyKey);
    expect(keys[1]).toBe(keys[0]);
    expect(keys[2]).not.toBe(keys[0]);
  });

  it("with e-mail switched off on the server it says nothing was sent", async () => {
    api.previewTitleBoletos.mockResolvedValue(preview([registered(1)]));
    api.sendTitleBoletos.mockResolvedValue({ delivery: "disabled", count: 1, to: "joao@cliente.test" });
    open();
    fireEvent.click(await screen.findByRole("button", { name: T.emailOne }));
    await screen.findByText(T.emailOff);
    expect(screen.queryByText(/enviado\(s\) para/)).toBeNull();
  });
});
