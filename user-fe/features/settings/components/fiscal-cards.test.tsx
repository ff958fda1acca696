// @vitest-environment jsdom
// The skipped NFC-e numbers with their inutilisation, and the certificate's state line.
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { CompanySettings } from "../api";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const GAPS = {
  series: 1,
  environment: 2,
  nextNumber: 101,
  gaps: [
    { from: 15, to: 18, sales: [{ id: "s1", number: 15, status: "rejeitada" }, { id: "s2", number: 17, status: "cancelada" }] },
    { from: 40, to: 40, sales: [] },
  ],
  truncated: false,
};
const posts: unknown[] = [];
let refuseInutilization: Error | null = null;
let readCount = 0;
vi.mock("@/shared/api", async (original) => ({
  ...(await original<object>()),
  apiJson: vi.fn(async (path: string, init?: RequestInit) => {
    if (path === "/fiscal/nfce/gaps") return (readCount++, GAPS);
    if (path === "/fiscal/nfce/inutilizations" && !init) return [];
    if (path === "/fiscal/nfce/inutilizations") {
      posts.push(JSON.parse(String(init!.body)));
      if (refuseInutilization) throw refuseInutilization;
      return {};
    }
    throw new Error("unexpected " + path);
  }),
}));
const toast = vi.fn();
vi.mock("@/shared/store-context", async (original) => ({ ...(await original<object>()), useToast: () => toast }));

const { NfceGapsCard } = await import("./NfceGapsCard");
const { CertificateCard } = await import("./CertificateCard");

beforeEach(() => {
  posts.length = 0;
  refuseInutilization = null;
  readCount = 0;
  toast.mockReset();
});
afterEach(cleanup);

describe("NfceGapsCard", () => {
  async function openFirstGap() {
    render(<NfceGapsCard editable />);
    await screen.findByText("Nºs 15 a 18");
    await userEvent.click(screen.getAllByRole("button", { name: "Inutilizar" })[0]!);
    return screen.getByRole("dialog");
  }

  it("lists each gap with its sales, linked to them, and the series line", async () => {
    render(<NfceGapsCard editable />);
    await screen.findByText("Série 001, homologação, até o nº 100.");
    expect(screen.getByText("Nº 40")).toBeTruthy();
    expect(screen.getByRole("link", { name: "nº 17: venda cancelada antes da nota" }).getAttribute("href")).toContain("id=s2");
  });

  it("holds the range to the gap it was opened for and sends nothing outside it", async () => {
    const dialog = await openFirstGap();
    expect((within(dialog).getByLabelText("Do número") as HTMLInputElement).value).toBe("15");
    const from = within(dialog).getByLabelText("Do número");
    await userEvent.clear(from);
    await userEvent.type(from, "14");
    await userEvent.type(within(dialog).getByLabelText("Justificativa"), "rejeitada no balcão e não reenviada");
    await userEvent.click(within(dialog).getByRole("button", { name: "Inutilizar na SEFAZ" }));
    expect((await within(dialog).findByRole("alert")).textContent).toBe("A faixa precisa ficar dentro dos números pulados (15 a 18).");
    expect(posts).toEqual([]);
  });

  it("sends the trimmed reason, says so, closes and reloads both lists", async () => {
    const dialog = await openFirstGap();
    await userEvent.type(within(dialog).getByLabelText("Justificativa"), "  rejeitada no balcão  ");
    await userEvent.click(within(dialog).getByRole("button", { name: "Inutilizar na SEFAZ" }));
    await waitFor(() => expect(toast).toHaveBeenCalledWith("Números inutilizados na SEFAZ"));
    expect(posts).toEqual([{ series: 1, from: 15, to: 18, reason: "rejeitada no balcão" }]);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(readCount).toBe(2);
  });

  it("a refused request keeps the dialog open with the server's message and still reloads", async () => {
    const { ApiError } = await import("@/shared/api");
    refuseInutilization = new ApiError(422, "Rejeição 241: um número da faixa já foi utilizado");
    const dialog = await openFirstGap();
    await userEvent.type(within(dialog).getByLabelText("Justificativa"), "rejeitada no balcão");
    await userEvent.click(within(dialog).getByRole("button", { name: "Inutilizar na SEFAZ" }));
    expect((await within(dialog).findByRole("alert")).textContent).toBe("Rejeição 241: um número da faixa já foi utilizado");
    await waitFor(() => expect(readCount).toBe(2));
    expect(screen.getByRole("dialog")).toBeTruthy();
  });

  it("without editing rights there is no button to inutilise", async () => {
    render(<NfceGapsCard editable={false} />);
    await screen.findByText("Nºs 15 a 18");
    expect(screen.queryByRole("button", { name: "Inutilizar" })).toBeNull();
  });
});

describe("CertificateCard", () => {
  const company = (changes: Partial<CompanySettings>) =>
    ({ certificateStatus: "valid", certificateSubject: "LOJA DEMO LTDA", certificateCnpj: "11222333000181", certificateExpiry: "2026-04-10", certificateDaysLeft: 0, ...changes }) as CompanySettings;

  it.each([
    [0, "Válido até 10/04/2026 (faltam 0 dias)"],
    [30, "Válido até 10/04/2026"],
  ])("%i days left reads %s", (days, line) => {
    render(<CertificateCard company={company({ certificateDaysLeft: days })} onChange={() => {}} />);
    expect(screen.getByText(line)).toBeTruthy();
    expect(screen.getByText("CNPJ 11.222.333/0001-81")).toBeTruthy();
  });

  it("without a certificate offers to install, and needs both the file and the password", async () => {
    render(<CertificateCard company={company({ certificateStatus: "missing", certificateSubject: null, certificateCnpj: null, certificateExpiry: null, certificateDaysLeft: null })} onChange={() => {}} />);
    expect(screen.getByText("Nenhum certificado instalado")).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Remover" })).toBeNull();
    const install = screen.getByRole("button", { name: "Instalar" }) as HTMLButtonElement;
    await userEvent.upload(screen.getByLabelText("Arquivo .pfx ou .p12"), new File(["x"], "loja.pfx"));
    expect(install.disabled).toBe(true);
    await userEvent.type(screen.getByLabelText("Senha do certificado"), "segredo");
    expect(install.disabled).toBe(false);
  });
});
