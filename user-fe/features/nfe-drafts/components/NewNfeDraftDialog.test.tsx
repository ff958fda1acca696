// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { NetworkError } from "@/shared/api";
import type { NewNfeDraftBody } from "../api";
import { NFE_DRAFT_TEXTS as T } from "../texts";

const createNfeDraft = vi.fn<(body: NewNfeDraftBody) => Promise<{ id: string }>>();
vi.mock("../api", async (original) => ({ ...(await original<typeof import("../api")>()), nfeDocumentsApi: { createNfeDraft } }));
const issuer = (id: string, active = true) => ({ id, legalName: `Emitente ${id}`, tradeName: null, cnpj: "11222333000181", ie: null, uf: "SP", ibgeCityCode: null, crt: 1, active, systemKey: null });
const listFiscalIssuers = vi.fn();
vi.mock("@/features/fiscal", () => ({
  fiscalIssuersApi: { listFiscalIssuers: () => listFiscalIssuers() },
  operationNaturesApi: { listOperationNatures: async () => [{ id: "n1", description: "Venda de mercadoria" }] },
}));
const push = vi.fn();
vi.mock("next/navigation", () => ({ useRouter: () => ({ push }) }));

const { NewNfeDraftDialog } = await import("./NewNfeDraftDialog");

const order = () => screen.getByLabelText(T.orderNumber);
const assemble = () => fireEvent.click(screen.getByRole("button", { name: T.assemble }));
const sentIds = () => createNfeDraft.mock.calls.map(([body]) => body.requestId);

beforeEach(() => {
  createNfeDraft.mockReset();
  push.mockReset();
  listFiscalIssuers.mockResolvedValue([issuer("off", false), issuer("a"), issuer("b")]);
});
afterEach(cleanup);

describe("NewNfeDraftDialog", () => {
  it("offers the active issuers, the first preselected, and refuses an order number that is not 1 to 20 digits", async () => {
    render(<NewNfeDraftDialog open onClose={() => {}} />);
    await waitFor(() => expect((screen.getByLabelText(T.issuer) as HTMLSelectElement).value).toBe("a"));
    expect(screen.getAllByRole("option").map((option) => option.textContent)).toEqual(["Emitente a · SP · 11.222.333/0001-81", "Emitente b · SP · 11.222.333/0001-81", "Venda de mercadoria"]);
    for (const typed of ["", "20a9", "1".repeat(21)]) {
      fireEvent.change(order(), { target: { value: typed } });
      assemble();
      expect(screen.getByRole("alert").textContent).toBe(T.invalidOrder);
    }
    expect(createNfeDraft).not.toHaveBeenCalled();
  });

  it("a retry after a lost answer sends the same requestId, also after reopening; a corrected order or issuer gets a new one", async () => {
    createNfeDraft.mockRejectedValue(new NetworkError(new TypeError("fetch failed")));
    const { rerender } = render(<NewNfeDraftDialog open onClose={() => {}} />);
    await waitFor(() => expect((screen.getByLabelText(T.issuer) as HTMLSelectElement).value).toBe("a"));
    fireEvent.change(order(), { target: { value: " 2069 " } });
    assemble();
    await waitFor(() => expect(createNfeDraft).toHaveBeenCalledTimes(1));
    await screen.findByRole("button", { name: T.assemble });
    assemble();
    await waitFor(() => expect(createNfeDraft).toHaveBeenCalledTimes(2));
    rerender(<NewNfeDraftDialog open={false} onClose={() => {}} />);
    rerender(<NewNfeDraftDialog open onClose={() => {}} />);
    await screen.findByRole("button", { name: T.assemble });
    assemble();
    await waitFor(() => expect(createNfeDraft).toHaveBeenCalledTimes(3));
    fireEvent.change(order(), { target: { value: "2070" } });
    await screen.findByRole("button", { name: T.assemble });
    assemble();
    await waitFor(() => expect(createNfeDraft).toHaveBeenCalledTimes(4));
    fireEvent.change(screen.getByLabelText(T.issuer), { target: { value: "b" } });
    await screen.findByRole("button", { name: T.assemble });
    assemble();
    await waitFor(() => expect(createNfeDraft).toHaveBeenCalledTimes(5));

    const ids = sentIds();
    expect(ids[0]).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect([ids[1], ids[2]]).toEqual([ids[0], ids[0]]);
    expect(new Set(ids).size).toBe(3);
    expect(createNfeDraft.mock.calls[0]![0]).toMatchObject({ orderNumber: "2069", issuerId: "a", natureId: "n1" });
    expect(screen.getByRole("alert").textContent).toContain(T.assembleFailed);
  });

  it("goes to the new draft once it is assembled", async () => {
    createNfeDraft.mockResolvedValue({ id: "nfe/7" });
    render(<NewNfeDraftDialog open onClose={() => {}} />);
    await waitFor(() => expect((screen.getByLabelText(T.issuer) as HTMLSelectElement).value).toBe("a"));
    fireEvent.change(order(), { target: { value: "2069" } });
    assemble();
    await waitFor(() => expect(push).toHaveBeenCalledWith("/financeiro/nfe/view?id=nfe%2F7"));
  });
});
