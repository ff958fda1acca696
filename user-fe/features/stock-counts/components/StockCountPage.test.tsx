// @vitest-environment jsdom
// Who may do what on an open count: every user reads and previews; only manual_adjustment applies
// or cancels. A cancelled count keeps its reads and takes no more.
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { STOCK_COUNT_TEXTS as T } from "../texts";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const read = { id: "r1", code: "CAF-500", unitLabel: null, productName: "Café Torrado 500 g", quantity: 2, userName: "Carla Dias", createdAt: "2026-12-15T13:00:00.000Z" };
let status = "open";
const count = () => ({ id: "c1", status, categoryName: null, createdAt: "2026-12-15T12:00:00.000Z", openedByName: "Ana", appliedAt: null, readTotal: 2, readCount: 1, reads: [read] });
const preview = {
  unread: [{ productName: "Açúcar Cristal 1 kg" }],
  lines: [{ productId: "p1", productName: "Café Torrado 500 g", productSku: "CAF-500", trackingType: "aggregate", system: 40, counted: 2, difference: -38, read: true }],
  units: { missing: [], surplus: [], sold: [] },
};
// What the server answers the next reads; the count itself grows by what it holds.
const readAnswers: unknown[] = [];
let heldReads = 0;
const apiJson = vi.fn(async (path: string, init?: RequestInit) => {
  if (path.endsWith("/reads") && init?.method === "POST") {
    const answer = readAnswers.shift();
    if (answer instanceof Error) throw answer;
    return answer;
  }
  if (path.endsWith("/preview")) return preview;
  return { ...count(), readCount: 1 + heldReads, readTotal: 2 + 2 * heldReads };
});
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));
vi.mock("next/navigation", () => ({ useSearchParams: () => new URLSearchParams("id=c1") }));
let granted = false;
vi.mock("@/shared/store-context", async (original) => ({
  ...(await original<object>()),
  usePermissions: () => ({ permissions: [], loading: false, hasPermission: () => granted }),
  useToast: () => vi.fn(),
}));

const { StockCountPage } = await import("./StockCountPage");
const { ApiError, NetworkError } = await import("@/shared/api");

afterEach(() => {
  cleanup();
  apiJson.mockClear();
  readAnswers.length = 0;
  heldReads = 0;
});

describe("the count page", () => {
  it("lets a user without manual_adjustment read and preview, with neither apply nor cancel", async () => {
    status = "open";
    granted = false;
    render(<StockCountPage />);
    expect(await screen.findByLabelText(T.code)).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: T.preview }));
    expect(await screen.findByText(/1 produto\(s\) do escopo não foram lidos/)).toBeTruthy();
    expect(screen.queryByRole("button", { name: T.apply })).toBeNull();
    expect(screen.queryByRole("button", { name: T.cancelCount })).toBeNull();
  });

  it("keeps Aplicar balanço off until the unread products are accepted", async () => {
    status = "open";
    granted = true;
    render(<StockCountPage />);
    expect(await screen.findByText(T.previewFirst)).toBeTruthy();
    const apply = screen.getByRole("button", { name: T.apply }) as HTMLButtonElement;
    expect(apply.disabled).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: T.preview }));
    fireEvent.click(await screen.findByLabelText(T.confirmUnread));
    expect(apply.disabled).toBe(false);
  });

  it("a read whose answers are lost shows the failure and the count the server holds; a refusal names the code", async () => {
    status = "open";
    granted = false;
    render(<StockCountPage />);
    const scan = (code: string) => {
      fireEvent.change(screen.getByLabelText(T.code), { target: { value: code } });
      fireEvent.click(screen.getByRole("button", { name: T.register }));
    };
    await screen.findByLabelText(T.code);
    // The server took the read; neither answer reached the page.
    heldReads = 1;
    readAnswers.push(new NetworkError(new TypeError("reset")), new NetworkError(new TypeError("reset")));
    scan("CHIP");
    expect(await screen.findByText(/^CHIP: /)).toBeTruthy();
    expect(await screen.findByText(/2 leitura\(s\)/)).toBeTruthy();
    const reads = apiJson.mock.calls.filter(([path, init]) => path.endsWith("/reads") && init?.method === "POST");
    const keys = reads.map(([, init]) => (init!.headers as Record<string, string>)["Idempotency-Key"]);
    expect(keys).toHaveLength(2);
    expect(keys[1]).toBe(keys[0]);

    const shared = "O código 789 é de mais de um produto: Chip pré-pago e Chip pós-pago. Corrija o cadastro para que cada código seja de um só produto e leia de novo.";
    readAnswers.push(new ApiError(422, shared));
    scan("789");
    expect(await screen.findByText("789: " + shared)).toBeTruthy();
  });

  it("shows a cancelled count's reads and no reading form", async () => {
    status = "cancelled";
    granted = true;
    render(<StockCountPage />);
    expect(await screen.findByText(T.cancelledNote)).toBeTruthy();
    expect(screen.getByText("Café Torrado 500 g")).toBeTruthy();
    expect(screen.queryByLabelText(T.code)).toBeNull();
    expect(screen.queryByRole("button", { name: T.preview })).toBeNull();
  });

  it("refuses a read quantity past the bound and sends nothing", async () => {
    status = "open";
    granted = false;
    render(<StockCountPage />);
    fireEvent.change(await screen.findByLabelText(T.code), { target: { value: "CAF-500" } });
    fireEvent.change(screen.getByLabelText(T.quantity), { target: { value: "999999999999" } });
    fireEvent.click(screen.getByRole("button", { name: T.register }));
    expect(await screen.findByText("CAF-500: Quantidade acima do máximo de 999.999,999.")).toBeTruthy();
    expect(apiJson.mock.calls.some(([path, init]) => path.endsWith("/reads") && init?.method === "POST")).toBe(false);
  });

  it("takes the focus back to the code field without scrolling, so a pressed button keeps its click", async () => {
    status = "open";
    granted = false;
    render(<StockCountPage />);
    const field = await screen.findByLabelText(T.code);
    const focus = vi.spyOn(field, "focus");
    const frames = vi.spyOn(window, "requestAnimationFrame").mockImplementation((callback) => {
      callback(0);
      return 0;
    });
    try {
      // A mouse press on a button takes the focus first; the page gives it back to the field.
      fireEvent.blur(field, { relatedTarget: screen.getByRole("button", { name: T.preview }) });
      expect(focus).toHaveBeenCalledWith({ preventScroll: true });
    } finally {
      frames.mockRestore();
    }
  });
});
