// @vitest-environment jsdom
// The NFS-e block on the sale page: a future competence never reaches the server, a refused
// national PDF leads to the public consultation, and the city's cancellation sends code 1.
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { serviceInvoiceOf } from "./fixtures.testing";
import type { ServiceInvoice } from "./types";
import { WAIT } from "@/shared/wait-limit.testing";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const preview = {
  customer: null,
  lines: [{ name: "Entrega em domicílio", quantity: 1, unitPrice: 8, total: 8 }],
  amount: 8,
  serviceCode: null,
  issRate: null,
  issAmount: 0,
  description: "Entrega em domicílio",
  competence: "2026-03-10",
  provider: "nacional",
};
const authorised = (provider: string) => serviceInvoiceOf({ provider });

let invoices: ServiceInvoice[] = [];
const apiJson = vi.fn(async (path: string, init?: RequestInit): Promise<unknown> => {
  if (path === "/service-invoices?saleId=sale-9") return invoices;
  if (path === "/sales/sale-9/nfse/preview") return preview;
  if (path === "/service-invoices/inv-1/cancel") return { ...invoices[0], status: "cancelada", body: init?.body };
  throw new Error("unexpected " + path);
});
const apiBlob = vi.fn(async (_path: string): Promise<unknown> => {
  const { ApiError } = await import("@/shared/api/errors");
  throw new ApiError(422, "A SEFIN não devolveu o DANFS-e desta nota.");
});
const openExternal = vi.fn(async (_url: string) => undefined);
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson, apiBlob }));
vi.mock("@/shared/platform", async (original) => ({ ...(await original<object>()), platform: { openExternal } }));

const { useSaleNfse } = await import("./useSaleNfse");
const { NfseBlock } = await import("./NfseBlock");
const { NfseEmitDialog } = await import("./NfseEmitDialog");
const { NfseCancelDialog } = await import("./NfseCancelDialog");
const { isSaoPaulo } = await import("./rules");

function Harness() {
  const nfse = useSaleNfse("sale-9");
  return (
    <>
      <NfseBlock nfse={nfse} nfseEnabled ccm="12345678" onPrintMirror={() => undefined} />
      <NfseEmitDialog dialog={nfse.emitDialog} preview={nfse.preview} />
      <NfseCancelDialog dialog={nfse.cancelDialog} saoPaulo={isSaoPaulo(nfse)} />
    </>
  );
}

beforeEach(() => {
  apiJson.mockClear();
  openExternal.mockClear();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("NFS-e block", () => {
  it("refuses tomorrow's competence by the local day before any call", async () => {
    // 22:30 of the 10th in São Paulo, already the 11th in UTC.
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2026-03-11T01:30:00Z"));
    invoices = [];
    render(<Harness />);
    fireEvent.click(await screen.findByRole("button", { name: "Emitir NFS-e" }));
    const dialog = await screen.findByRole("dialog");
    fireEvent.change(within(dialog).getByLabelText("Competência"), { target: { value: "2026-03-11" } });
    fireEvent.click(within(dialog).getByRole("button", { name: "Emitir NFS-e" }));
    expect(await within(dialog).findByText("A competência não pode ser uma data futura.")).toBeTruthy();
    expect(apiJson.mock.calls.some(([path, init]) => path === "/sales/sale-9/nfse" && init?.method === "POST")).toBe(false);
  });

  it("a national PDF answered 422 offers the public consultation, which opens with the key copied", async () => {
    invoices = [authorised("nacional")];
    const writeText = vi.fn(async (_text: string) => undefined);
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    render(<Harness />);
    expect(screen.queryByRole("button", { name: "Abrir na consulta pública" })).toBeNull();
    fireEvent.click(await screen.findByRole("button", { name: "Baixar PDF" }));
    fireEvent.click(await screen.findByRole("button", { name: "Abrir na consulta pública" }));
    await vi.waitFor(() => expect(openExternal).toHaveBeenCalledWith("https://www.producaorestrita.nfse.gov.br/consultapublica"), WAIT);
    expect(writeText).toHaveBeenCalledWith("3550308000000712345");
  });

  it("a city invoice whose PDF is refused offers no public consultation", async () => {
    invoices = [authorised("sao_paulo")];
    render(<Harness />);
    fireEvent.click(await screen.findByRole("button", { name: "Baixar PDF" }));
    await screen.findByText("A SEFIN não devolveu o DANFS-e desta nota.");
    expect(screen.queryByRole("button", { name: "Abrir na consulta pública" })).toBeNull();
  });

  it("a São Paulo cancellation asks no code and sends code 1", async () => {
    invoices = [authorised("sao_paulo")];
    render(<Harness />);
    fireEvent.click(await screen.findByRole("button", { name: "Cancelar NFS-e" }));
    const dialog = await screen.findByRole("alertdialog");
    expect(within(dialog).queryByLabelText("Motivo")).toBeNull();
    fireEvent.change(within(dialog).getByLabelText("Justificativa (15 a 255 caracteres)"), { target: { value: "serviço não prestado" } });
    await act(async () => fireEvent.click(within(dialog).getByRole("button", { name: "Sim, cancelar a NFS-e" })));
    expect(await screen.findByText("NFS-e cancelada.")).toBeTruthy();
    const sent = apiJson.mock.calls.find(([path]) => path === "/service-invoices/inv-1/cancel");
    expect(JSON.parse(String(sent?.[1]?.body))).toEqual({ reason: "serviço não prestado", code: 1 });
  });
});
