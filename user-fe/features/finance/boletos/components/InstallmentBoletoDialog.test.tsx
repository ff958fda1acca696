// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { boletoPreview, row, slip } from "../fixtures.testing";
import { INSTALLMENT_BOLETO_TEXTS as T } from "../texts";

vi.mock("next/link", () => ({ default: ({ href, children }: { href: string; children: React.ReactNode }) => <a href={href}>{children}</a> }));
const api = vi.hoisted(() => ({
  previewInstallmentBoleto: vi.fn(),
  previewTitleBoletos: vi.fn(),
  registerInstallmentBoleto: vi.fn(),
  refreshCharge: vi.fn(),
  cancelCharge: vi.fn(),
  listCharges: vi.fn(),
  shareChargeLink: vi.fn(),
  listTitleSendLogs: vi.fn(async () => []),
}));
vi.mock("@/features/billing/api", async (original) => {
  const actual = await original<typeof import("@/features/billing/api")>();
  return { ...actual, billingApi: { ...actual.billingApi, ...api } };
});

const { ToastProvider } = await import("@/shared/store-context");
const { InstallmentBoletoDialog } = await import("./InstallmentBoletoDialog");

function open(charge: ReturnType<typeof slip> | null) {
  const onChanged = vi.fn();
  render(
    <ToastProvider>
      <InstallmentBoletoDialog installment={row()} charge={charge} onClose={() => {}} onChanged={onChanged} />
    </ToastProvider>,
  );
  return onChanged;
}
const button = (name: string) => screen.getByRole("button", { name }) as HTMLButtonElement;

beforeEach(() => {
  Object.values(api).forEach((mock) => mock.mockReset());
  api.listTitleSendLogs.mockResolvedValue([]);
  api.listCharges.mockResolvedValue([slip()]);
  api.shareChargeLink.mockResolvedValue({ token: "tok", customerName: "João da Silva", phone: null });
  api.previewTitleBoletos.mockResolvedValue({ email: "joao@cliente.test" });
  api.previewInstallmentBoleto.mockResolvedValue(boletoPreview());
});
afterEach(cleanup);

describe("InstallmentBoletoDialog", () => {
  it("issues from a clean preview under one key kept across a lost answer, then shows the slip", async () => {
    const { NetworkError } = await import("@/shared/api");
    api.registerInstallmentBoleto.mockRejectedValueOnce(new NetworkError(new TypeError("Failed to fetch"))).mockResolvedValueOnce(slip());
    const onChanged = open(null);
    await screen.findByRole("dialog", { name: T.titleIssue });
    await waitFor(() => expect(button(T.emit).disabled).toBe(false));
    fireEvent.click(button(T.emit));
    await screen.findByRole("alert");
    fireEvent.click(button(T.emit));
    await screen.findByRole("dialog", { name: T.labelWithSlip });
    const [first, second] = api.registerInstallmentBoleto.mock.calls.map((call) => call[1].idempotencyKey);
    expect(first).toBeTruthy();
    expect(second).toBe(first);
    expect(onChanged).toHaveBeenCalledTimes(1);
  });

  it("a preview with problems keeps the issue disabled and lists them", async () => {
    api.previewInstallmentBoleto.mockResolvedValue(boletoPreview({ problems: [{ code: "no_document", message: "Falta o CPF/CNPJ do cliente.", fix: "customer", customerId: "c1" }] }));
    open(null);
    await screen.findByText("Falta o CPF/CNPJ do cliente.");
    expect(button(T.emit).disabled).toBe(true);
  });

  it("a refresh that finds the slip paid reports a change; one that finds nothing new does not", async () => {
    api.refreshCharge.mockResolvedValueOnce(slip()).mockResolvedValueOnce(slip({ status: "liquidado", paidAt: "2030-03-09T15:00:00Z", paidAmount: 100, settlementId: "s1" }));
    const onChanged = open(slip());
    fireEvent.click(await screen.findByRole("button", { name: T.refresh }));
    await screen.findByText(/consultado às/);
    expect(onChanged).not.toHaveBeenCalled();
    fireEvent.click(button(T.refresh));
    await screen.findByText(/O recebimento já foi registrado no financeiro\./);
    expect(onChanged).toHaveBeenCalledTimes(1);
    expect(button(T.refresh).disabled).toBe(true);
  });

  it("cancelling a slip the bank writes off turns the dialog back into a fresh issue", async () => {
    api.cancelCharge.mockResolvedValue(slip({ status: "baixado" }));
    const onChanged = open(slip());
    fireEvent.click(await screen.findByRole("button", { name: T.cancel }));
    await screen.findByText(T.confirmText);
    const confirmButtons = screen.getAllByRole("button", { name: T.cancel });
    fireEvent.click(confirmButtons[confirmButtons.length - 1]!);
    await screen.findByRole("dialog", { name: T.titleIssue });
    expect(onChanged).toHaveBeenCalledTimes(1);
    await waitFor(() => expect(api.previewInstallmentBoleto).toHaveBeenCalledWith("i1"));
  });

  it("a refused cancellation stays in the confirmation with the bank's words", async () => {
    const { ApiError } = await import("@/shared/api");
    api.cancelCharge.mockRejectedValue(new ApiError(409, "O banco só aceita a baixa 30 minutos depois do registro."));
    open(slip());
    fireEvent.click(await screen.findByRole("button", { name: T.cancel }));
    const confirmButtons = await screen.findAllByRole("button", { name: T.cancel });
    fireEvent.click(confirmButtons[confirmButtons.length - 1]!);
    await screen.findByText("O banco só aceita a baixa 30 minutos depois do registro.");
    expect(screen.getByText(T.confirmText)).toBeTruthy();
  });

  it("a retried cancellation refused because the first one went through reads the slip again and shows it cancelled", async () => {
    const { ApiError } = await import("@/shared/api");
    api.cancelCharge.mockRejectedValue(new ApiError(409, "Só um boleto em aberto pode ser baixado."));
    api.listCharges.mockResolvedValue([slip({ status: "baixado" })]);
    const onChanged = open(slip());
    fireEvent.click(await screen.findByRole("button", { name: T.cancel }));
    const confirmButtons = await screen.findAllByRole("button", { name: T.cancel });
    fireEvent.click(confirmButtons[confirmButtons.length - 1]!);
    await screen.findByRole("dialog", { name: T.titleIssue });
    expect(screen.queryByText("Só um boleto em aberto pode ser baixado.")).toBeNull();
    expect(onChanged).toHaveBeenCalledTimes(1);
    expect(api.listCharges).toHaveBeenCalledWith([slip().installmentId]);
  });
});
