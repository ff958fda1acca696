// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { PublicBoletoItem, PublicBoletoLink } from "../records";
import { PUBLIC_BOLETO_TEXTS as T } from "../texts";

let search = "t=abc";
const getPublicBoletoLink = vi.fn<(token: string) => Promise<PublicBoletoLink>>();
vi.mock("next/navigation", () => ({ useSearchParams: () => new URLSearchParams(search) }));
vi.mock("../api", async (original) => {
  const actual = await original<typeof import("../api")>();
  return { ...actual, billingApi: { ...actual.billingApi, getPublicBoletoLink: (token: string) => getPublicBoletoLink(token) } };
});

const { PublicBoletoPage } = await import("./PublicBoletoPage");

const item = (number: number, status: PublicBoletoItem["status"], fields: Partial<PublicBoletoItem> = {}): PublicBoletoItem => ({
  number, amount: 100, dueDate: `2030-0${number}-10`, status, linhaDigitavel: null, pixCopiaECola: null, ...fields,
});
const record = (items: PublicBoletoItem[], fields: Partial<PublicBoletoLink> = {}): PublicBoletoLink => ({
  kind: items.length > 1 ? "carne" : "boleto", customerName: "Joana", store: { name: "Loja Demo", logoUrl: null }, description: "Reforma", items, hasPdf: true, ...fields,
});
const shown = () => document.body.textContent!.replace(/\u00a0/g, " ");

beforeEach(() => {
  search = "t=abc";
  getPublicBoletoLink.mockReset();
});
afterEach(cleanup);

describe("PublicBoletoPage", () => {
  it("without a token shows the not-found view and asks nothing", async () => {
    search = "";
    render(<PublicBoletoPage />);
    expect(screen.getByText(T.notFound)).toBeTruthy();
    expect(getPublicBoletoLink).not.toHaveBeenCalled();
  });

  it("a refused token shows the not-found view, never the server's message", async () => {
    getPublicBoletoLink.mockRejectedValue(new Error("Link de boleto não encontrado."));
    render(<PublicBoletoPage />);
    await screen.findByText(T.notFound);
    expect(screen.getByText(T.notFoundHelp)).toBeTruthy();
    expect(shown()).not.toContain("Link de boleto não encontrado.");
  });

  it.each<[string, PublicBoletoLink, string[], string[]]>([
    [
      "a booklet with one paid: the open amount and the booklet's total",
      record([item(1, "liquidado"), item(2, "registrado"), item(3, "registrado")]),
      ["Carnê de Joana", "Em aberto", "R$ 200,00", "Total do carnê: R$ 300,00", "Parcela 1 · vence 10/01/2030", "Pago", T.pdfCarne],
      [T.value],
    ],
    [
      "a booklet with one cancelled: the cancelled one leaves the total",
      record([item(1, "baixado"), item(2, "registrado"), item(3, "registrado")]),
      ["Valor", "R$ 200,00", "Cancelado"],
      ["Total do carnê"],
    ],
    [
      "a single boleto without a PDF: its total and no button",
      record([item(1, "liquidado")], { hasPdf: false, customerName: null }),
      ["Boleto", "vence 10/01/2030", T.nothingOpen, "R$ 100,00"],
      ["Parcela 1", T.pdfBoleto, " de "],
    ],
    [
      "a Pix charge: its help text instead of a PDF",
      record([item(1, "registrado"), item(2, "registrado")], { kind: "pix" }),
      ["Cobrança Pix de Joana", T.pixHelp],
      [T.pdfCarne],
    ],
  ])("%s", async (_name, answer, present, absent) => {
    getPublicBoletoLink.mockResolvedValue(answer);
    render(<PublicBoletoPage />);
    await screen.findByText("Reforma");
    expect(getPublicBoletoLink).toHaveBeenCalledWith("abc");
    for (const text of present) expect(shown(), text).toContain(text);
    for (const text of absent) expect(shown(), text).not.toContain(text);
  });

  it("sums in centavos: three instalments of 0,10 are 0,30 open", async () => {
    getPublicBoletoLink.mockResolvedValue(record([0.1, 0.1, 0.1].map((amount, i) => item(i + 1, "registrado", { amount }))));
    render(<PublicBoletoPage />);
    expect((await screen.findByTestId("boleto-amount")).textContent!.replace(/\u00a0/g, " ")).toBe("R$ 0,30");
  });

  it("the PDF link is the back-end's, its token encoded, opened without opener or referrer", async () => {
    search = "t=" + encodeURIComponent("a/b+c");
    getPublicBoletoLink.mockResolvedValue(record([item(1, "registrado")]));
    render(<PublicBoletoPage />);
    const link = await screen.findByRole("link", { name: T.pdfBoleto });
    expect(link.getAttribute("href")).toMatch(/\/billing\/public\/a%2Fb%2Bc\/pdf$/);
    expect(link.getAttribute("rel")).toBe("noopener noreferrer");
    expect(getPublicBoletoLink).toHaveBeenCalledWith("a/b+c");
  });

  it("copies a code and marks both buttons of that instalment until another is copied; no QR without a code", async () => {
    const writeText = vi.fn(async () => {});
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    getPublicBoletoLink.mockResolvedValue(
      record([item(1, "registrado", { pixCopiaECola: "PIX-1", linhaDigitavel: "LINHA-1" }), item(2, "registrado", { linhaDigitavel: "LINHA-2" })]),
    );
    render(<PublicBoletoPage />);
    fireEvent.click(await screen.findByRole("button", { name: T.copyPix(1) }));
    await waitFor(() => expect(screen.getByRole("button", { name: T.copyPix(1) }).textContent).toBe(T.copiedPix));
    expect(writeText).toHaveBeenCalledWith("PIX-1");
    expect(screen.getByRole("button", { name: T.copyLine(1) }).textContent).toBe(T.copiedLine);
    expect(screen.getByRole("img", { name: T.pixQr(1) })).toBeTruthy();
    expect(screen.queryByRole("img", { name: T.pixQr(2) })).toBeNull();

    fireEvent.click(screen.getByRole("button", { name: T.copyLine(2) }));
    await waitFor(() => expect(screen.getByRole("button", { name: T.copyLine(2) }).textContent).toBe(T.copiedLine));
    expect(within(screen.getByRole("button", { name: T.copyPix(1) })).getByText(T.copy)).toBeTruthy();
  });
});
