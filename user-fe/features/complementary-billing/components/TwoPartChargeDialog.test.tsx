// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { PublicBoletoLink } from "@/features/billing";
import type { SiteBoletoAttachResult, SiteBoletoPreview, TwoPartCalculation, TwoPartChargeResult } from "../records";
import { CHARGE_TEXTS as T } from "../texts";

const charge = vi.fn<(id: string, input: unknown, key?: string) => Promise<TwoPartChargeResult>>();
const sitePreview = vi.fn<(id: string, numbers: readonly string[]) => Promise<SiteBoletoPreview>>();
const siteAttach = vi.fn<(id: string, numbers: readonly string[], categoryId: string, key?: string) => Promise<SiteBoletoAttachResult>>();
vi.mock("../api", async (original) => {
  const actual = await original<typeof import("../api")>();
  return { ...actual, twoPartBillingApi: { ...actual.twoPartBillingApi, chargeTwoPartPart: charge, previewSiteBoletos: sitePreview, attachSiteBoletos: siteAttach } };
});
const publicLink = vi.fn<(token: string) => Promise<PublicBoletoLink>>();
const siteSummary = vi.fn(async () => ({ enabled: false, pendingCount: 0, scannedAt: null }));
vi.mock("@/features/billing/api", async (original) => {
  const actual = await original<typeof import("@/features/billing/api")>();
  return { ...actual, billingApi: { ...actual.billingApi, getPublicBoletoLink: publicLink, getExternalBoletosSummary: siteSummary } };
});
vi.mock("@/shared/finance-categories/useIncomeCategories", () => ({ useIncomeCategories: () => [{ id: "cat-1", name: "Vendas" }] }));

const { ApiError, NetworkError, useSubmissionKey } = await import("@/shared/api");
const { PUBLIC_SITE_NOT_CONFIGURED } = await import("@/shared/config");
const { platform } = await import("@/shared/platform");
const { ToastProvider } = await import("@/shared/store-context");
const { TwoPartChargeDialog } = await import("./TwoPartChargeDialog");

const calculation = (fields: Partial<TwoPartCalculation> = {}): TwoPartCalculation => ({
  id: "calc/1", source: "nota", sourceNumber: "2069", customer: { name: "Padaria Pão Quente Ltda" }, sellerName: null, factorPercent: null, invoiceNumber: "1234",
  createdByName: "Ana", createdAt: "2026-03-01T12:00:00Z", orderTotal: 6200, nfPart: 1953, nfStatus: "a_cobrar", nfMethod: null, ipi: 93, balance: 4340,
  balanceStatus: "a_cobrar", balanceMethod: null, balanceFiscalDocument: null, notes: [], ...fields,
});

function Page({ record, part }: { record: TwoPartCalculation; part: "nf" | "saldo" }) {
  const chargeKey = useSubmissionKey();
  const [open, setOpen] = useState(true);
  return (
    <ToastProvider>
      <button onClick={() => setOpen(true)}>reabrir</button>
      {open && <TwoPartChargeDialog calculation={record} part={part} chargeKey={chargeKey} onClose={() => setOpen(false)} onCharged={() => {}} />}
    </ToastProvider>
  );
}

const submitButton = () => screen.getByRole("button", { name: /^Lançar/ });
const alertText = () => screen.getAllByRole("alert").at(-1)!.textContent;
const type = (label: string, value: string) => fireEvent.change(screen.getByLabelText(label), { target: { value } });

beforeEach(() => {
  charge.mockReset();
  publicLink.mockReset();
  sitePreview.mockReset();
  siteAttach.mockReset();
  siteSummary.mockReset();
  siteSummary.mockResolvedValue({ enabled: false, pendingCount: 0, scannedAt: null });
  delete (window as { __BALCORA_SHELL__?: unknown }).__BALCORA_SHELL__;
});
afterEach(cleanup);

describe("TwoPartChargeDialog", () => {
  it("the NF part starts in instalments from the NF's duplicatas; a plan one centavo short and a balance without its document are refused", async () => {
    render(<Page record={calculation({ nfDueDates: [{ dueDate: "2099-04-10", amount: 976.5 }, { dueDate: "2099-05-10", amount: 976.5 }] })} part="nf" />);
    expect(screen.getByText(T.suggested)).toBeTruthy();
    expect((screen.getByLabelText("Valor da parcela 2") as HTMLInputElement).value).toBe("976,50");
    type("Valor da parcela 2", "976,49");
    fireEvent.click(submitButton());
    expect(alertText()).toBe(T.planSum);
    cleanup();

    render(<Page record={calculation()} part="saldo" />);
    type(T.fiscalDocument, " NF ");
    fireEvent.click(submitButton());
    expect(alertText()).toBe(T.noDocument);
    type(T.fiscalDocument, "NFS-e 77");
    type(T.due, "2020-01-01");
    fireEvent.click(submitButton());
    expect(alertText()).toBe(T.pastDue);
    type(T.due, "");
    fireEvent.click(submitButton());
    expect(alertText()).toBe(T.noDue);
    expect(charge).not.toHaveBeenCalled();
  });

  it("a charge whose answer was lost goes again under the same key after the dialog is reopened; a changed one under a new key", async () => {
    charge.mockRejectedValueOnce(new NetworkError(new Error("lost")));
    render(<Page record={calculation({ nfDueDates: [{ dueDate: "2099-04-10", amount: 1953 }] })} part="nf" />);
    expect((screen.getByLabelText(T.due) as HTMLInputElement).value).toBe("2099-04-10");
    fireEvent.click(submitButton());
    await screen.findByRole("alert");
    const [id, body, firstKey] = charge.mock.calls[0]!;
    expect([id, body]).toEqual(["calc/1", { part: "nf", method: "boleto", categoryId: "cat-1", dueDate: "2099-04-10" }]);

    fireEvent.click(screen.getByRole("button", { name: T.cancel }));
    fireEvent.click(screen.getByText("reabrir"));
    charge.mockRejectedValueOnce(new NetworkError(new Error("lost")));
    fireEvent.click(submitButton());
    await waitFor(() => expect(charge).toHaveBeenCalledTimes(2));
    expect(charge.mock.calls[1]![2]).toBe(firstKey);

    type(T.due, "2099-04-11");
    charge.mockRejectedValueOnce(new NetworkError(new Error("lost")));
    fireEvent.click(submitButton());
    await waitFor(() => expect(charge).toHaveBeenCalledTimes(3));
    expect(charge.mock.calls[2]![2]).not.toBe(firstKey);
  });

  it("a Pix charge of the balance offers its WhatsApp message only once the public page was read, with the code and the link", async () => {
    const open = vi.spyOn(platform, "openExternal").mockResolvedValue(undefined);
    const result: TwoPartChargeResult = { calculation: calculation({ balanceStatus: "cobrada", balanceMethod: "pix" }), titleId: "tit-1", boletos: [], share: { token: "tok/+1", customerName: "Padaria Pão Quente Ltda", phone: "11987654321" } };
    let readLink!: (link: PublicBoletoLink) => void;
    publicLink.mockReturnValue(new Promise((resolve) => (readLink = resolve)));
    charge.mockResolvedValue(result);
    render(<Page record={calculation()} part="saldo" />);
    fireEvent.click(screen.getByRole("radio", { name: new RegExp(T.pix) }));
    type(T.fiscalDocument, "NFS-e 77");
    type(T.due, "2099-04-10");
    fireEvent.click(screen.getByRole("button", { name: T.submitPix }));
    await screen.findByText(T.pixReady);
    expect(charge.mock.calls[0]![1]).toEqual({ part: "saldo", method: "pix", categoryId: "cat-1", dueDate: "2099-04-10", fiscalDocument: "NFS-e 77" });
    const send = screen.getByRole("button", { name: T.whatsapp }) as HTMLButtonElement;
    expect(send.disabled).toBe(true);
    await waitFor(() => expect(publicLink).toHaveBeenCalledWith("tok/+1"));
    expect(send.disabled).toBe(true);

    readLink({
      kind: "pix", customerName: "Padaria Pão Quente Ltda", store: { name: "Loja", logoUrl: null }, description: "Pedido 2069 · saldo", hasPdf: false,
      items: [{ number: 1, amount: 4340, dueDate: "2099-04-10", status: "registrado", linhaDigitavel: null, pixCopiaECola: "000201PIXCODE" }],
    });
    await waitFor(() => expect(send.disabled).toBe(false));
    fireEvent.click(send);
    const url = new URL(open.mock.calls[0]![0]);
    const text = url.searchParams.get("text")!;
    expect(text).toContain("000201PIXCODE");
    expect(text).toContain("/boleto/?t=tok%2F%2B1");
    expect(text).toContain("(Pedido 2069)");
  });

  it("a failed read of the public page says why the WhatsApp message is unoffered, and reading it again offers it", async () => {
    publicLink.mockRejectedValueOnce(new Error("404"));
    charge.mockResolvedValue({ calculation: calculation(), titleId: "tit-1", boletos: [], share: { token: "t", customerName: null, phone: null } });
    render(<Page record={calculation()} part="saldo" />);
    fireEvent.click(screen.getByRole("radio", { name: new RegExp(T.pix) }));
    type(T.fiscalDocument, "NFS-e 77");
    fireEvent.click(screen.getByRole("button", { name: T.submitPix }));
    await screen.findByText(T.pixReady);
    await waitFor(() => expect(publicLink).toHaveBeenCalled());
    expect((screen.getByRole("button", { name: T.whatsapp }) as HTMLButtonElement).disabled).toBe(true);
    expect(screen.queryByText(PUBLIC_SITE_NOT_CONFIGURED)).toBeNull();
    await screen.findByText(T.pixLinkUnread);

    publicLink.mockResolvedValueOnce({
      kind: "pix", customerName: null, store: { name: "Loja", logoUrl: null }, description: "Pedido 2069 · saldo", hasPdf: false,
      items: [{ number: 1, amount: 4340, dueDate: "2099-04-10", status: "registrado", linhaDigitavel: null, pixCopiaECola: "000201PIXCODE" }],
    });
    fireEvent.click(screen.getByRole("button", { name: T.pixLinkRetry }));
    await waitFor(() => expect((screen.getByRole("button", { name: T.whatsapp }) as HTMLButtonElement).disabled).toBe(false));
    expect(screen.queryByText(T.pixLinkUnread)).toBeNull();
  });

  it("inside the shell without a public site address it says why the WhatsApp message is unoffered", async () => {
    (window as { __BALCORA_SHELL__?: unknown }).__BALCORA_SHELL__ = true;
    charge.mockResolvedValue({ calculation: calculation(), titleId: "tit-1", boletos: [], share: { token: "t", customerName: null, phone: null } });
    render(<Page record={calculation()} part="saldo" />);
    fireEvent.click(screen.getByRole("radio", { name: new RegExp(T.pix) }));
    type(T.fiscalDocument, "NFS-e 77");
    fireEvent.click(screen.getByRole("button", { name: T.submitPix }));
    await screen.findByText(PUBLIC_SITE_NOT_CONFIGURED);
    expect((screen.getByRole("button", { name: T.whatsapp }) as HTMLButtonElement).disabled).toBe(true);
    expect(publicLink).not.toHaveBeenCalled();
  });

  describe("boletos already issued on the BB site", () => {
    const boleto = (number: string, fields: Partial<SiteBoletoPreview["boletos"][number]> = {}): SiteBoletoPreview["boletos"][number] => ({
      nossoNumero: `000${number}`, number, dueDate: "2099-04-10", amount: 976.5, payerName: "Padaria Pão Quente Ltda", samePayer: true, status: "registrado", ...fields,
    });
    const siteRadio = () => screen.queryByRole("radio", { name: new RegExp(T.site) });
    const attachButton = () => screen.getByRole("button", { name: T.submitSite }) as HTMLButtonElement;

    it("are offered for the NF part only when the agreement scans the site", async () => {
      render(<Page record={calculation()} part="nf" />);
      await waitFor(() => expect(siteSummary).toHaveBeenCalled());
      expect(siteRadio()).toBeNull();
      cleanup();
      siteSummary.mockResolvedValue({ enabled: true, pendingCount: 0, scannedAt: null });
      render(<Page record={calculation()} part="saldo" />);
      expect(siteRadio()).toBeNull();
      cleanup();
      render(<Page record={calculation()} part="nf" />);
      await waitFor(() => expect(siteRadio()).not.toBeNull());
    });

    it("reads the typed numbers once each, keeps another payer's boleto from being pointed, and points a full match with its gap noted", async () => {
      siteSummary.mockResolvedValue({ enabled: true, pendingCount: 0, scannedAt: null });
      render(<Page record={calculation()} part="nf" />);
      fireEvent.click(await screen.findByRole("radio", { name: new RegExp(T.site) }));
      fireEvent.click(screen.getByRole("button", { name: T.siteCheck }));
      expect(alertText()).toBe(T.siteNoNumber);

      sitePreview.mockResolvedValueOnce({ boletos: [boleto("2753"), boleto("2754", { samePayer: false, payerName: null })], total: 1953, nfPart: 1953, gap: 0 });
      type(T.siteNumber, "02753, 2753 2754x");
      fireEvent.click(screen.getByRole("button", { name: T.siteCheck }));
      await screen.findByText("De outro pagador, não de Padaria Pão Quente Ltda");
      expect(sitePreview).toHaveBeenCalledWith("calc/1", ["2753", "2754"]);
      expect(attachButton().disabled).toBe(true);

      sitePreview.mockResolvedValueOnce({ boletos: [boleto("2753", { amount: 980 }), boleto("2754", { amount: 978 })], total: 1958, nfPart: 1953, gap: 5 });
      fireEvent.click(screen.getByRole("button", { name: T.siteCheck }));
      await waitFor(() => expect(attachButton().disabled).toBe(false));
      expect(document.body.textContent!.replace(/\u00a0/g, " ")).toContain(T.siteGap(true, "R$ 1.953,00", "R$ 5,00"));
      type(T.siteNumber, "2753, 2754, 2755");
      expect(attachButton().disabled).toBe(true);
      type(T.siteNumber, "2753, 2754");
      sitePreview.mockResolvedValueOnce({ boletos: [boleto("2753", { amount: 980 }), boleto("2754", { amount: 978 })], total: 1958, nfPart: 1953, gap: 5 });
      fireEvent.click(screen.getByRole("button", { name: T.siteCheck }));
      await waitFor(() => expect(attachButton().disabled).toBe(false));

      siteAttach.mockResolvedValue({ calculation: calculation({ nfStatus: "cobrada", nfMethod: "boleto" }), boletos: [{ number: "2753" }, { number: "2754" }], total: 1958, nfPart: 1953, gap: 5 });
      fireEvent.click(attachButton());
      await screen.findByText(T.siteAttached);
      expect(siteAttach).toHaveBeenCalledWith("calc/1", ["2753", "2754"], "cat-1", expect.any(String));
      const shown = document.body.textContent!.replace(/\u00a0/g, " ");
      expect(shown).toContain(T.siteResult("2753, 2754", "R$ 1.958,00"));
      expect(shown).toContain(T.siteResultGap("R$ 1.953,00"));
    });

    it("pointing them again after a lost answer goes under the first key and shows what the first try did", async () => {
      // As the server does: the first try is booked though its answer never arrives; a repeat
      // under its key gets that answer, any other request finds the part already charged.
      const done: SiteBoletoAttachResult = { calculation: calculation({ nfStatus: "cobrada", nfMethod: "boleto" }), boletos: [{ number: "2753" }], total: 1953, nfPart: 1953, gap: 0 };
      let booked = false;
      let bookedKey: string | undefined;
      siteAttach.mockImplementation(async (_id, _numbers, _category, key) => {
        if (!booked) {
          [booked, bookedKey] = [true, key];
          throw new NetworkError(new Error("lost"));
        }
        if (key !== undefined && key === bookedKey) return done;
        throw new ApiError(409, "Esta parte já foi cobrada.");
      });
      siteSummary.mockResolvedValue({ enabled: true, pendingCount: 0, scannedAt: null });
      sitePreview.mockResolvedValue({ boletos: [boleto("2753", { amount: 1953 })], total: 1953, nfPart: 1953, gap: 0 });
      render(<Page record={calculation()} part="nf" />);
      fireEvent.click(await screen.findByRole("radio", { name: new RegExp(T.site) }));
      type(T.siteNumber, "2753");
      fireEvent.click(screen.getByRole("button", { name: T.siteCheck }));
      await waitFor(() => expect(attachButton().disabled).toBe(false));
      fireEvent.click(attachButton());
      await waitFor(() => expect(alertText()).toContain("Sem conexão"));

      fireEvent.click(attachButton());
      await screen.findByText(T.siteAttached);
      expect(siteAttach.mock.calls.map((call) => call[3])).toEqual([bookedKey, bookedKey]);
      expect(document.body.textContent!.replace(/\u00a0/g, " ")).toContain(T.siteResult("2753", "R$ 1.953,00"));
    });

    it("a boleto written off at the bank cannot be pointed", async () => {
      siteSummary.mockResolvedValue({ enabled: true, pendingCount: 0, scannedAt: null });
      render(<Page record={calculation()} part="nf" />);
      fireEvent.click(await screen.findByRole("radio", { name: new RegExp(T.site) }));
      sitePreview.mockResolvedValueOnce({ boletos: [boleto("2753", { status: "baixado", amount: 1953 })], total: 1953, nfPart: 1953, gap: 0 });
      type(T.siteNumber, "2753");
      fireEvent.click(screen.getByRole("button", { name: T.siteCheck }));
      await screen.findByText(/baixado no banco/);
      expect(attachButton().disabled).toBe(true);
    });
  });
});
