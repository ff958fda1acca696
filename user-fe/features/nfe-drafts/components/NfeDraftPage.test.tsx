// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "@/shared/api";
import type { NfeDraft, NfeDraftChange, NfeField } from "../api";
import { NFE_DRAFT_TEXTS as T } from "../texts";

const api = {
  getNfeDraft: vi.fn<(id: string) => Promise<NfeDraft>>(),
  listNfeDraftChanges: vi.fn<(id: string) => Promise<NfeDraftChange[]>>(),
  updateNfeDraft: vi.fn<(id: string, change: unknown, version: number) => Promise<NfeDraft>>(),
  refreshNfeDraft: vi.fn<(id: string, version: number) => Promise<NfeDraft>>(),
};
vi.mock("../api", async (original) => ({ ...(await original<typeof import("../api")>()), nfeDocumentsApi: api }));
vi.mock("@/features/fiscal", () => ({ operationNaturesApi: { listOperationNatures: async () => [] } }));
let address = "id=nfe-1";
vi.mock("next/navigation", () => ({ useSearchParams: () => new URLSearchParams(address), useRouter: () => ({ push: vi.fn() }) }));

const { NfeDraftPage } = await import("./NfeDraftPage");

const field = (value: NfeField["value"], edited = false, suggested = value): NfeField => ({ value, suggested, edited });
function draftOf(changes: Partial<NfeDraft> = {}, quantity: NfeField = field(10)): NfeDraft {
  return {
    id: "nfe-1", status: "rascunho", version: 3, editable: true, lockReason: null, sourceRef: "2069", sourceFetchedAt: "2026-12-16T12:00:00Z",
    issuer: { legalName: "Loja Demo Comércio Ltda", uf: "SP", crt: 1 }, customer: { name: "Padaria Pão Quente Ltda", uf: null },
    nature: { id: "n1", description: "Venda de mercadoria" },
    header: { freight: field(0), insurance: field(0), otherExpenses: field(0), discount: field(0), modFrete: field("9"), natOp: field("Venda"), infCpl: field(null) },
    items: [{
      id: "it1", code: "CHV-006", description: "Chave de fenda", label: "Item 1 (CHV-006)", balance: { ordered: 10, invoiced: 0, available: 10, inOtherDrafts: 0 },
      fields: { quantity, unitPrice: field(10), cfop: field("5102"), csosn: field("102"), icmsCst: field(null), ncm: field(null) },
      products: 100, icms: { value: 0 }, ipi: { value: null }, pis: { value: 0 }, cofins: { value: 0 },
    }],
    totals: { products: 100, discount: 0, freight: 0, ipi: 0, icms: 0, complete: false },
    comparison: { orderTotal: 100, previouslyInvoiced: 0, thisInvoice: 100, difference: 0, remainingQuantity: 0 },
    issues: [], ...changes,
  };
}
const quantityInput = () => screen.getByLabelText("Quantidade a faturar") as HTMLInputElement;

beforeEach(() => {
  address = "id=nfe-1";
  Object.values(api).forEach((mock) => mock.mockReset());
  api.getNfeDraft.mockResolvedValue(draftOf());
  api.listNfeDraftChanges.mockResolvedValue([]);
});
afterEach(cleanup);

describe("NfeDraftPage", () => {
  it("Enter followed by the field's blur saves once, with the version read", async () => {
    let answer!: (draft: NfeDraft) => void;
    api.updateNfeDraft.mockImplementation(() => new Promise((resolve) => (answer = resolve)));
    render(<NfeDraftPage />);
    await screen.findByText(T.title("2069"));
    fireEvent.change(quantityInput(), { target: { value: " 10,5 " } });
    fireEvent.keyDown(quantityInput(), { key: "Enter" });
    fireEvent.blur(quantityInput());
    expect(api.updateNfeDraft.mock.calls).toEqual([["nfe-1", { items: [{ itemId: "it1", set: { quantity: "10,5" } }] }, 3]]);
    answer(draftOf({ version: 4 }, field(10.5, true, 10)));
    await waitFor(() => expect(quantityInput().value).toBe("10,5"));
    fireEvent.blur(quantityInput());
    expect(api.updateNfeDraft).toHaveBeenCalledTimes(1);
    await waitFor(() => expect(api.listNfeDraftChanges).toHaveBeenCalledTimes(2));
    expect(screen.getByText(T.edited)).toBeTruthy();
    expect(screen.getByRole("button", { name: T.restoreLabel("Quantidade a faturar") }).title).toBe("Restaurar sugestão (10)");
  });

  it("typing the stored value again sends nothing", async () => {
    render(<NfeDraftPage />);
    await screen.findByText(T.title("2069"));
    fireEvent.change(quantityInput(), { target: { value: "10" } });
    fireEvent.blur(quantityInput());
    expect(api.updateNfeDraft).not.toHaveBeenCalled();
  });

  it("a draft changed elsewhere answers 409: the inputs go back and Recarregar reads the draft and its history again", async () => {
    api.updateNfeDraft.mockRejectedValue(new ApiError(409, "O rascunho foi alterado em outro lugar. Recarregue para ver a versão atual."));
    render(<NfeDraftPage />);
    await screen.findByText(T.title("2069"));
    fireEvent.change(quantityInput(), { target: { value: "7" } });
    fireEvent.blur(quantityInput());
    await screen.findByText("O rascunho foi alterado em outro lugar. Recarregue para ver a versão atual.");
    await waitFor(() => expect(quantityInput().value).toBe("10"));
    api.getNfeDraft.mockResolvedValue(draftOf({ version: 5 }, field(6, true, 10)));
    fireEvent.click(screen.getByRole("button", { name: T.reload }));
    await waitFor(() => expect(quantityInput().value).toBe("6"));
    expect(api.getNfeDraft).toHaveBeenCalledTimes(2);
    expect(api.listNfeDraftChanges).toHaveBeenCalledTimes(2);
    expect(screen.queryByRole("button", { name: T.reload })).toBeNull();
  });

  it("another failure shows its message and no Recarregar", async () => {
    api.updateNfeDraft.mockRejectedValue(new ApiError(422, "Quantidade a faturar: no máximo 4 casas decimais."));
    render(<NfeDraftPage />);
    await screen.findByText(T.title("2069"));
    fireEvent.change(quantityInput(), { target: { value: "1,00005" } });
    fireEvent.keyDown(quantityInput(), { key: "Enter" });
    await screen.findByText("Quantidade a faturar: no máximo 4 casas decimais.");
    expect(screen.queryByRole("button", { name: T.reload })).toBeNull();
    await waitFor(() => expect(quantityInput().value).toBe("10"));
  });

  it.each([
    [1, T.colCsosn],
    [4, T.colCsosn],
    [3, T.colIcmsCst],
  ])("an issuer with CRT %i shows the column %s", async (crt, column) => {
    api.getNfeDraft.mockResolvedValue(draftOf({ issuer: { legalName: "Loja", uf: "SP", crt } }));
    render(<NfeDraftPage />);
    await screen.findByRole("columnheader", { name: column });
    expect(screen.queryByRole("columnheader", { name: column === T.colCsosn ? T.colIcmsCst : T.colCsosn })).toBeNull();
    // Every header has a name, the column of expand buttons too.
    expect(screen.getAllByRole("columnheader").map((header) => header.textContent)).not.toContain("");
    expect(screen.getByRole("columnheader", { name: T.colExpand })).toBeTruthy();
  });

  it("a locked draft shows its reason, its inputs read-only and no restore buttons", async () => {
    api.getNfeDraft.mockResolvedValue(draftOf({ editable: false, status: "autorizada", lockReason: "NF-e autorizada: não pode mais ser editada." }, field(9, true, 10)));
    render(<NfeDraftPage />);
    await screen.findByText("NF-e autorizada: não pode mais ser editada.");
    expect(screen.queryByText(T.banner)).toBeNull();
    expect(screen.getByText("Autorizada")).toBeTruthy();
    expect(quantityInput().readOnly).toBe(true);
    expect(screen.queryByRole("button", { name: /Restaurar sugestão/ })).toBeNull();
  });

  it("shows the totals with 'falta' for a tax without value, and 'Rascunho não informado.' without an id", async () => {
    render(<NfeDraftPage />);
    await screen.findByText(T.partial);
    expect(document.body.textContent!.replace(/\u00a0/g, " ")).toContain("Produtos R$ 100,00 · desconto R$ 0,00 · frete R$ 0,00 · IPI falta · ICMS R$ 0,00");
    cleanup();
    address = "";
    render(<NfeDraftPage />);
    expect(screen.getByRole("alert").textContent).toBe(T.noId);
  });
});
