// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "@/shared/api";
import type { PublicAccountantPackage } from "../records";
import { PUBLIC_PACKAGE_TEXTS as T } from "../texts";

const api = vi.hoisted(() => ({ getPublicAccountantPackage: vi.fn(), downloadPublicAccountantPackage: vi.fn() }));
const page = vi.hoisted(() => ({ query: "t=tok%2Fen", saveBlob: vi.fn() }));
vi.mock("../api", async (original) => ({ ...(await original<object>()), accountantApi: api }));
vi.mock("next/navigation", () => ({ useSearchParams: () => new URLSearchParams(page.query) }));
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), saveBlob: page.saveBlob }));

const { PublicAccountantPackagePage } = await import("./PublicAccountantPackagePage");

const RECORD: PublicAccountantPackage = {
  storeName: "Loja Demo Utilidades", month: "2026-02", monthLabel: "Fevereiro de 2026", expiresAt: "2026-03-25T02:59:59.999Z",
  counts: { nfceAuthorized: 4, nfceCancelled: 1, nfseAuthorized: 0, nfseCancelled: 0, events: 1, closingIncluded: true },
};

beforeEach(() => {
  page.query = "t=tok%2Fen";
  api.getPublicAccountantPackage.mockResolvedValue(RECORD);
  page.saveBlob.mockResolvedValue(true);
});
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

describe("PublicAccountantPackagePage", () => {
  it.each<[string, string, unknown, string]>([
    ["without a token", "", null, T.noToken],
    ["an expired link", "t=old", new ApiError(410, "Este link venceu em 10/03/2026. Peça um novo à loja."), "Este link venceu em 10/03/2026. Peça um novo à loja."],
    ["a wrong token", "t=nope", new ApiError(404, "Link não encontrado."), T.invalid],
    ["no connection", "t=tok", new TypeError("Failed to fetch"), T.invalid],
  ])("%s shows the unavailable view", async (_name, query, failure, text) => {
    page.query = query;
    if (failure) api.getPublicAccountantPackage.mockRejectedValue(failure);
    render(<PublicAccountantPackagePage />);
    expect(await screen.findByText(text)).toBeTruthy();
    expect(screen.getByText(T.unavailable)).toBeTruthy();
    if (query === "") expect(api.getPublicAccountantPackage).not.toHaveBeenCalled();
  });

  it("shows only the counts present, the closing and the summary, and downloads under the answer's name", async () => {
    api.downloadPublicAccountantPackage.mockResolvedValueOnce({ blob: new Blob(["zip"]), filename: null });
    render(<PublicAccountantPackagePage />);
    await screen.findByText("Documentos de Fevereiro de 2026");
    expect(api.getPublicAccountantPackage).toHaveBeenCalledWith("tok/en");
    expect(screen.getAllByRole("listitem").map((item) => item.textContent)).toEqual([
      "4 NFC-e autorizada(s)", "1 NFC-e cancelada(s)", "1 evento(s) de cancelamento", "Fechamento financeiro do mês", "Planilha resumo das notas",
    ]);
    expect(screen.getByText(/^Link válido até 24\/03\/2026.*23:59\.$/)).toBeTruthy();
    await userEvent.click(screen.getByRole("button", { name: T.download }));
    expect(page.saveBlob).toHaveBeenCalledWith(expect.any(Blob), "pacote-contador-2026-02.zip");

    api.downloadPublicAccountantPackage.mockRejectedValueOnce(new ApiError(410, "Este link venceu em 24/03/2026. Peça um novo à loja."));
    await userEvent.click(screen.getByRole("button", { name: T.download }));
    expect((await screen.findByRole("alert")).textContent).toBe("Este link venceu em 24/03/2026. Peça um novo à loja.");
    api.downloadPublicAccountantPackage.mockRejectedValueOnce(new ApiError(500, "Erro"));
    await userEvent.click(screen.getByRole("button", { name: T.download }));
    expect((await screen.findByText(T.downloadFailed)).getAttribute("role")).toBe("alert");
  });
});
