// @vitest-environment jsdom
// The order page offers what the order's status and sale allow, and every change sends what the
// server expects and shows the server's answer or refusal.
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { orderLine, serviceOrder } from "../order-fixtures.testing";
import type { ServiceOrder } from "../records";
import { WAIT } from "@/shared/wait-limit.testing";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let current: ServiceOrder = serviceOrder();
const next = new Map<string, unknown>();
const apiJson = vi.fn(async (path: string, _init?: RequestInit): Promise<unknown> => {
  if (next.has(path)) {
    const value = next.get(path);
    next.delete(path);
    if (value instanceof Error) throw value;
    return value;
  }
  if (path === "/settings/company") return { tradeName: "Loja X", assetConfig: { nounSingular: "Aparelho" } };
  if (path === "/service-orders/os-1") return current;
  throw new Error("unexpected " + path);
});
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));
vi.mock("next/navigation", () => ({
  useRouter: () => ({ back: vi.fn(), push: vi.fn(), replace: vi.fn() }),
  useSearchParams: () => new URLSearchParams("id=os-1"),
}));
const toast = vi.fn();
vi.mock("@/shared/store-context", async (original) => ({
  ...(await original<object>()),
  useNfseEnabled: () => false,
  useToast: () => toast,
  usePermissions: () => ({ permissions: [], loading: false, hasPermission: () => false }),
}));
vi.mock("@/shared/printing", async (original) => ({ ...(await original<object>()), usePrint: () => vi.fn() }));

const { ServiceOrderDetailPage } = await import("./ServiceOrderDetailPage");
const { ApiError } = await import("@/shared/api");

beforeEach(() => {
  next.clear();
  apiJson.mockClear();
  toast.mockClear();
});
afterEach(cleanup);

async function openPage(order: ServiceOrder) {
  current = order;
  render(<ServiceOrderDetailPage />);
  await screen.findByRole("heading", { name: `OS Nº ${order.number}` });
}

// The buttons of the summary: every button but the header's and the items card's.
const OTHER_BUTTONS = /^(Imprimir|WhatsApp|Adicionar linha|Consumir material|Consumir .+|Remover .+)$/;
const summaryButtons = () =>
  screen
    .getAllByRole("button")
    .filter((button) => !OTHER_BUTTONS.test(button.getAttribute("aria-label") ?? button.textContent ?? ""))
    .map((button) => button.textContent);

const sentBody = (path: string) => {
  const call = apiJson.mock.calls.find(([sent, init]) => sent === path && init?.method !== undefined);
  return call ? JSON.parse(String(call[1]!.body)) : undefined;
};

describe("the order page", () => {
  it.each<[string, ServiceOrder, string[], boolean]>([
    ["a ready order without sale", serviceOrder({ status: "pronta" }), ["Faturar OS", "Entregar ao cliente", "Voltar para execução", "Cancelar OS"], false],
    ["a billed ready order", serviceOrder({ status: "pronta", saleId: "sale-9" }), ["Entregar ao cliente"], true],
    ["an open order", serviceOrder(), ["Iniciar execução", "Cancelar OS"], false],
  ])("%s", async (_name, order, buttons, saleLink) => {
    await openPage(order);
    expect(summaryButtons()).toEqual(buttons);
    expect(screen.queryByRole("link", { name: "Ver venda →" }) !== null).toBe(saleLink);
  });

  it("disables billing while a realised line is outside the catalogue and names it", async () => {
    await openPage(serviceOrder({ status: "pronta", items: [orderLine({ productId: null, description: "Limpeza avulsa" })] }));
    expect((screen.getByRole("button", { name: "Faturar OS" }) as HTMLButtonElement).disabled).toBe(true);
    screen.getByText("Item avulso não vira venda: troque Limpeza avulsa por um item do catálogo para faturar.");
  });

  it("removes a line by sending every other unconsumed line, and shows the answer", async () => {
    const consumed = orderLine({ id: "c", kind: "part", description: "Cabo", consumedAt: "2026-12-11T10:00:00.000Z", position: 3 });
    await openPage(serviceOrder({ items: [...serviceOrder().items, consumed] }));
    next.set("/service-orders/os-1", serviceOrder({ items: [orderLine(), consumed] }));
    fireEvent.click(screen.getByRole("button", { name: "Remover Tela 14" }));
    await vi.waitFor(() => expect(toast).toHaveBeenCalledWith("Linha removida."), WAIT);
    expect(sentBody("/service-orders/os-1")).toEqual({ items: [{ id: "l1", productId: "p1", description: "Troca de tela", kind: "service", quantity: 1, unitPrice: 100 }] });
    // The answer is rendered after the notice: wait for it rather than read the page at once.
    await vi.waitFor(() => expect(screen.queryByText("Tela 14")).toBeNull(), WAIT);
  });

  it("consumes a part with the cost left at 0 as the catalogue's cost, and keeps a refusal inside the dialog", async () => {
    await openPage(serviceOrder());
    next.set("/service-orders/os-1/consume", new ApiError(403, "Você não tem permissão para esta ação."));
    fireEvent.click(screen.getByRole("button", { name: "Consumir Tela 14" }));
    const dialog = await screen.findByRole("dialog");
    fireEvent.click(within(dialog).getByRole("button", { name: "Confirmar consumo" }));
    await within(dialog).findByText("Você não tem permissão para esta ação.");
    expect(sentBody("/service-orders/os-1/consume")).toEqual({ itemId: "l2", quantity: 1, unitCost: null });

    next.set("/service-orders/os-1/consume", serviceOrder({ items: [orderLine(), orderLine({ id: "l2", kind: "part", description: "Tela 14", consumedAt: "2026-12-11T10:00:00.000Z" })] }));
    fireEvent.click(within(dialog).getByRole("button", { name: "Confirmar consumo" }));
    await vi.waitFor(() => expect(toast).toHaveBeenCalledWith("Peça consumida."), WAIT);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  // The answer is lost after the server took the part: the page reads the order again, and the
  // same request from the dialog opened again goes under the same key, so the server books it once.
  it("after a lost consume answer it reads the order again and the reopened dialog keeps the request's key", async () => {
    await openPage(serviceOrder());
    const taken = serviceOrder({ items: [orderLine(), orderLine({ id: "l2", kind: "part", description: "Tela 14" }), orderLine({ id: "m1", kind: "part", description: "Cola", source: "added", consumedAt: "2026-12-11T10:00:00.000Z", position: 3 })] });
    const { NetworkError } = await import("@/shared/api");
    next.set("/service-orders/os-1/consume", new NetworkError(new TypeError("fetch failed")));
    fireEvent.click(screen.getByRole("button", { name: "Consumir Tela 14" }));
    let dialog = await screen.findByRole("dialog");
    current = taken;
    fireEvent.click(within(dialog).getByRole("button", { name: "Confirmar consumo" }));
    await screen.findByText("Cola");
    const consumeKeys = () =>
      apiJson.mock.calls.filter(([sent]) => sent === "/service-orders/os-1/consume").map(([, init]) => (init!.headers as Record<string, string>)["Idempotency-Key"]);

    fireEvent.click(within(dialog).getByRole("button", { name: "Voltar" }));
    fireEvent.click(screen.getByRole("button", { name: "Consumir Tela 14" }));
    dialog = await screen.findByRole("dialog");
    next.set("/service-orders/os-1/consume", taken);
    fireEvent.click(within(dialog).getByRole("button", { name: "Confirmar consumo" }));
    await vi.waitFor(() => expect(toast).toHaveBeenCalledWith("Peça consumida."), WAIT);
    expect(consumeKeys()).toHaveLength(2);
    expect(consumeKeys()[1]).toBe(consumeKeys()[0]);
  });

  it("a consumed quantity past the bound is refused in the dialog and sends nothing", async () => {
    await openPage(serviceOrder());
    fireEvent.click(screen.getByRole("button", { name: "Consumir Tela 14" }));
    const dialog = await screen.findByRole("dialog");
    fireEvent.change(within(dialog).getByLabelText("Quantidade usada"), { target: { value: "999999999999" } });
    within(dialog).getByText("Quantidade acima do máximo de 999.999,999.");
    const confirm = within(dialog).getByRole("button", { name: "Confirmar consumo" }) as HTMLButtonElement;
    expect(confirm.disabled).toBe(true);
    fireEvent.click(confirm);
    expect(sentBody("/service-orders/os-1/consume")).toBeUndefined();
  });

  it("a refused bill paid another way goes under a new key: the server takes it for a new write", async () => {
    await openPage(serviceOrder({ status: "pronta" }));
    next.set("/service-orders/os-1/bill", new ApiError(422, "Abra o caixa antes de faturar."));
    fireEvent.click(screen.getByRole("button", { name: "Faturar OS" }));
    const dialog = await screen.findByRole("dialog");
    fireEvent.click(within(dialog).getByRole("button", { name: "Confirmar e gerar a venda" }));
    await within(dialog).findByText("Abra o caixa antes de faturar.");
    const refusedKey = (apiJson.mock.calls.at(-1)![1]!.headers as Record<string, string>)["Idempotency-Key"];

    fireEvent.click(within(dialog).getByRole("button", { name: "Dinheiro" }));
    fireEvent.click(within(dialog).getByRole("button", { name: "Confirmar e gerar a venda" }));
    const bills = () => apiJson.mock.calls.filter(([sent]) => sent === "/service-orders/os-1/bill");
    await vi.waitFor(() => expect(bills()).toHaveLength(2), WAIT);
    expect(JSON.parse(String(bills()[1]![1]!.body))).toEqual({ payments: [{ method: "dinheiro", amount: serviceOrder().total }] });
    expect((bills()[1]![1]!.headers as Record<string, string>)["Idempotency-Key"]).not.toBe(refusedKey);
  });

  it("shows a refused status change on the page", async () => {
    await openPage(serviceOrder());
    next.set("/service-orders/os-1/status", new ApiError(403, "Você não tem permissão para esta ação."));
    fireEvent.click(screen.getByRole("button", { name: "Iniciar execução" }));
    await screen.findByRole("alert");
    expect(screen.getByRole("alert").textContent).toBe("Você não tem permissão para esta ação.");
  });
});
