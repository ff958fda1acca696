// @vitest-environment jsdom
// Paying a commission: the page's checks, and a payment whose answer was lost sent again under its key.
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const row = (id: string, name: string, balance: number) => ({ sellerUserId: id, sellerName: name, sales: 1, base: 1200, commission: 120, awaiting: 0, reversed: 0, paid: 0, balance });
let balance = 120;
let dropNextPayment = false;
const payments: Array<{ body: unknown; key: string }> = [];
const apiJson = vi.fn(async (path: string, init?: RequestInit) => {
  if (path.startsWith("/commissions/report")) {
    return { rows: [row("u1", "Carla Dias", balance), row("u2", "Ana Souza", -5), row("u3", "Gabriel Lima", 0)], totals: row("", "", balance - 5) };
  }
  if (path === "/finance/cash-accounts") return [{ id: "acc-banco", name: "Banco", active: true, systemKey: null }, { id: "acc-caixa", name: "Caixa", active: true, systemKey: "caixa" }];
  if (path === "/commissions/payments") {
    payments.push({ body: JSON.parse(String(init?.body)), key: (init?.headers as Record<string, string>)["Idempotency-Key"]! });
    if (dropNextPayment) {
      dropNextPayment = false;
      throw new NetworkError(new Error("answer lost"));
    }
    balance -= 50;
    return {};
  }
  throw new Error("unexpected " + path);
});
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));
vi.mock("next/navigation", () => ({
  useRouter: () => ({ push: vi.fn(), replace: vi.fn() }),
  usePathname: () => "/reports/comissoes",
  useSearchParams: () => new URLSearchParams("from=2026-12-01&to=2026-12-16"),
}));
const toast = vi.fn();
vi.mock("@/shared/store-context", async (original) => ({ ...(await original<object>()), useToast: () => toast }));

const { ComissoesTab } = await import("./ComissoesTab");
const { NetworkError } = await import("@/shared/api");

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date("2026-12-16T15:00:00Z"));
});

afterEach(() => {
  cleanup();
  apiJson.mockClear();
  payments.length = 0;
  balance = 120;
  toast.mockClear();
  vi.useRealTimers();
});

async function openDialog() {
  render(<ComissoesTab />);
  fireEvent.click(await screen.findByRole("button", { name: "Pagar comissão de Carla Dias" }));
  await waitFor(() => expect((screen.getByLabelText("Saiu de") as HTMLSelectElement).value).toBe("acc-caixa"));
}

const spanWith = (text: string) => [...document.querySelectorAll("span")].find((span) => span.textContent === text);

const typeAmount = (text: string) => {
  const input = screen.getByLabelText("Valor");
  fireEvent.change(input, { target: { value: text } });
  fireEvent.blur(input);
};

describe("commissions page", () => {
  it("offers Pagar only above a zero balance and shows a negative balance in red", async () => {
    render(<ComissoesTab />);
    expect(await screen.findByRole("button", { name: "Pagar comissão de Carla Dias" })).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Pagar comissão de Ana Souza" })).toBeNull();
    expect(screen.queryByRole("button", { name: "Pagar comissão de Gabriel Lima" })).toBeNull();
    expect(spanWith("-R$\u00a05,00")?.className).toContain("text-status-rejected");
  });

  it("refuses an amount above the balance without asking the server", async () => {
    await openDialog();
    typeAmount("120,01");
    fireEvent.click(screen.getByRole("button", { name: "Confirmar pagamento" }));
    expect((await screen.findByRole("alert")).textContent).toBe("Informe um valor entre R$ 0,01 e R$\u00a0120,00.");
    expect(payments).toEqual([]);
  });

  it("sends a payment whose answer was lost again under the same key, once closed and reopened too", async () => {
    await openDialog();
    typeAmount("50,00");
    dropNextPayment = true;
    fireEvent.click(screen.getByRole("button", { name: "Confirmar pagamento" }));
    await screen.findByRole("alert");
    fireEvent.click(screen.getByRole("button", { name: "Cancelar" }));
    fireEvent.click(await screen.findByRole("button", { name: "Pagar comissão de Carla Dias" }));
    await waitFor(() => expect((screen.getByLabelText("Saiu de") as HTMLSelectElement).value).toBe("acc-caixa"));
    typeAmount("50,00");
    fireEvent.click(screen.getByRole("button", { name: "Confirmar pagamento" }));
    await waitFor(() => expect(toast).toHaveBeenCalledWith("Comissão de Carla Dias paga: R$\u00a050,00."));
    expect(payments).toHaveLength(2);
    expect(payments[0]!.body).toEqual({ sellerUserId: "u1", cashAccountId: "acc-caixa", amount: 50, paidAt: "2026-12-16" });
    expect(payments[1]).toEqual(payments[0]);
    expect(payments[0]!.key).toMatch(/^commission-\d+-[a-z0-9]+$/);
    await waitFor(() => expect(spanWith("R$\u00a070,00")).toBeTruthy());
  });
});
