// @vitest-environment jsdom
// The NF-e page's upload and review: a refused file can be chosen again; a read invoice shows its
// badges and refuses a confirmation with undecided items before anything is sent.
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "@/shared/api";
import type { NfeImport } from "../records";
import { INVENTORY_TEXTS as T } from "../texts";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const invoice: NfeImport = {
  nfNumber: "4521", series: "1", accessKey: "35261211444777000161550010000045211102030402", homologation: true, supplier: "DISTRIBUIDORA CENTRAL LTDA",
  supplierId: null, supplierCnpj: "11444777000161", issueDate: "2026-12-10", entryDate: "2026-12-15", totalValue: 155.9, installments: [],
  items: [
    { id: "i1", itemNumber: 1, description: "CAFE TORRADO 500G", supplierCode: "000123", ean: "7891000100103", ncm: "09012100", cfop: "5102", quantity: 10, unit: "UN", unitPrice: 11, unitCost: 11.6, totalCost: 116, mappingStatus: "vinculado", linkedProductId: "prod-1", linkedProductName: "Café Torrado 500 g", matchedBy: "ean" },
    { id: "i2", itemNumber: 2, description: "BRINDE", supplierCode: "BR-1", ean: "", ncm: "96081000", cfop: "5910", quantity: 2, unit: "UN", unitPrice: 0, unitCost: 0, totalCost: 0, mappingStatus: "novo" },
  ],
};
const apiJson = vi.fn(async (..._args: unknown[]): Promise<unknown> => invoice);
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson: (...args: unknown[]) => apiJson(...args) }));
vi.mock("next/navigation", () => ({ useRouter: () => ({ push: vi.fn() }), usePathname: () => "/inventory/new-xml", useSearchParams: () => new URLSearchParams() }));
vi.mock("@/shared/store-context", async (original) => ({
  ...(await original<object>()),
  usePermissions: () => ({ hasPermission: () => true, permissions: [], loading: false }),
  useToast: () => vi.fn(),
}));

const { NfeXmlEntryPage } = await import("./NfeXmlEntryPage");
afterEach(() => {
  cleanup();
  apiJson.mockClear();
});

const choose = (input: HTMLInputElement) => fireEvent.change(input, { target: { files: [new File(["<nfeProc/>"], "nfe.xml", { type: "text/xml" })] } });

describe("NF-e XML entry page", () => {
  it("a refused upload shows the server's words and empties the input for the same file", async () => {
    apiJson.mockRejectedValueOnce(new ApiError(409, "Esta NF-e já foi importada."));
    render(<NfeXmlEntryPage />);
    const input = screen.getByLabelText(T.xmlFileLabel) as HTMLInputElement;
    choose(input);
    expect((await screen.findByRole("alert")).textContent).toBe("Esta NF-e já foi importada.");
    expect(input.value).toBe("");
  });

  it("shows the invoice with its badges, the single payable, and refuses undecided items without sending", async () => {
    render(<NfeXmlEntryPage />);
    choose(screen.getByLabelText(T.xmlFileLabel) as HTMLInputElement);
    await screen.findByText(T.nfeHeading("4521", "1"));
    expect(screen.getByText(T.homologation)).toBeTruthy();
    expect(screen.getByText("3526 1211 4447 7700 0161 5500 1000 0045 2111 0203 0402")).toBeTruthy();
    expect(screen.getByText(T.newSupplier)).toBeTruthy();
    expect(screen.getByText(T.badgeByEan)).toBeTruthy();
    expect(screen.getByText(T.badgeChoose)).toBeTruthy();
    expect(screen.getByText(T.withoutInstallments)).toBeTruthy();
    expect((screen.getByLabelText(T.nfeEntryDate) as HTMLInputElement).min).toBe("2026-12-10");
    fireEvent.click(screen.getByRole("button", { name: T.confirmEntry }));
    expect((await screen.findByRole("alert")).textContent).toBe(T.undecided(1));
    expect(apiJson).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByLabelText(T.skip, { selector: "#nfe-item-2-skip" }));
    expect(screen.getByText(T.badgeSkipped)).toBeTruthy();
    expect(screen.getByText(T.entering(1, 2))).toBeTruthy();
  });
});
