// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { useSyncExternalStore } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { row, slip } from "../../boletos/fixtures.testing";
import type { FinanceInstallment, InstallmentQuery, Paged } from "../../records";
import { ACCOUNTS_TEXTS as T } from "../texts";

// The address as the browser holds it; the page replaces it and re-reads it.
const address = vi.hoisted(() => {
  const listeners = new Set<() => void>();
  return {
    listeners,
    subscribe: (listener: () => void) => (listeners.add(listener), () => listeners.delete(listener)),
    notify: () => listeners.forEach((listener) => listener()),
  };
});
vi.mock("next/navigation", () => ({
  usePathname: () => window.location.pathname,
  useSearchParams: () => new URLSearchParams(useSyncExternalStore(address.subscribe, () => window.location.search)),
  useRouter: () => ({ push: vi.fn(), replace: vi.fn() }),
}));
vi.mock("next/link", () => ({ default: ({ href, children }: { href: string; children: React.ReactNode }) => <a href={href}>{children}</a> }));

const finance = vi.hoisted(() => ({ listInstallments: vi.fn(), listCashAccounts: vi.fn(), getTitle: vi.fn(), getTitleRemoval: vi.fn() }));
vi.mock("../../api", async (original) => ({ ...(await original<object>()), financeApi: finance }));
const billing = vi.hoisted(() => ({ listCharges: vi.fn(), getExternalBoletosSummary: vi.fn(), getBillingOnboarding: vi.fn(), sendCharges: vi.fn() }));
vi.mock("@/features/billing/api", async (original) => {
  const actual = await original<typeof import("@/features/billing/api")>();
  return { ...actual, billingApi: { ...actual.billingApi, ...billing } };
});
const saved = vi.hoisted(() => vi.fn());
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), saveBlob: saved }));
let billingOn = true;
vi.mock("@/shared/store-context", async (original) => ({
  ...(await original<object>()),
  useFeatures: () => ({ features: [], loading: false, hasFeature: (key: string) => key !== "billing" || billingOn }),
}));
vi.mock("@/shared/session", () => ({ useAuth: () => ({ user: { storeId: "store-1" } }) }));

const { ToastProvider } = await import("@/shared/store-context");
const { FinanceAccountsPage } = await import("./FinanceAccountsPage");
const { FADED_ROW_CLASS } = await import("./AccountsTable");

const paged = (data: FinanceInstallment[], total = data.length): Paged<FinanceInstallment> => ({ data, total });
const overdueTotal = (query: InstallmentQuery) => query.overdue === true && query.perPage === 1;
function answer(rows: (query: InstallmentQuery) => Paged<FinanceInstallment> | Promise<Paged<FinanceInstallment>>, overdue = 0) {
  finance.listInstallments.mockImplementation(async (query: InstallmentQuery) => (overdueTotal(query) ? paged([], overdue) : rows(query)));
}
const listCalls = () => finance.listInstallments.mock.calls.map(([query]) => query as InstallmentQuery).filter((query) => !overdueTotal(query));

function open(search = "") {
  window.history.replaceState(null, "", "/financeiro/contas" + search);
  return render(
    <ToastProvider>
      <FinanceAccountsPage />
    </ToastProvider>,
  );
}
const plain = (text: string | null) => (text ?? "").replace(/\u00a0/g, " ");
const table = () => screen.getAllByRole("table")[0]!;
const tableText = () => plain(table().textContent);
const inTable = () => within(table());
const tick = (label: string) => fireEvent.click(screen.getAllByLabelText(label)[0]!);

beforeEach(() => {
  const replace = History.prototype.replaceState;
  vi.spyOn(window.history, "replaceState").mockImplementation(function (this: History, ...args) {
    replace.apply(this, args);
    address.notify();
  });
  billingOn = true;
  window.localStorage.setItem("billing-onboarding-hidden:store-1", "1");
  billing.listCharges.mockResolvedValue([]);
  billing.getExternalBoletosSummary.mockResolvedValue({ enabled: false, pendingCount: 0, scannedAt: null });
  answer(() => paged([]));
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  vi.clearAllMocks();
});

describe("FinanceAccountsPage", () => {
  it("keeps the chip and page in the address: ?chip=Vencidos&page=3 asks page 3, another chip goes to page 1, the default leaves no query", async () => {
    answer(() => paged([], 0), 4);
    open("?chip=Vencidos&page=3");
    await waitFor(() => expect(listCalls()).toContainEqual({ overdue: true, partyId: undefined, page: 3, perPage: 20 }));
    await inTable().findByText(T.emptyOverdue);
    expect(within(screen.getByRole("button", { name: /Vencidos/ })).getByText("4")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Pagos" }));
    expect(window.location.search).toBe("?chip=Pagos");
    await waitFor(() => expect(listCalls().at(-1)).toEqual({ status: "settled", partyId: undefined, page: 1, perPage: 20 }));
    fireEvent.click(screen.getByRole("button", { name: "Tudo" }));
    expect(window.location.search).toBe("");
    expect(window.location.pathname).toBe("/financeiro/contas");
  });

  it("a party chosen on a row filters by it and its pill clears it; an unknown chip asks for nothing", async () => {
    answer(() => paged([row({ partyId: "cust 1/2", partyName: "Ana & Filhos" })]));
    open();
    fireEvent.click(await inTable().findByTitle("Ver só Ana & Filhos"));
    expect(new URLSearchParams(window.location.search).get("partyId")).toBe("cust 1/2");
    await waitFor(() => expect(listCalls().at(-1)).toMatchObject({ partyId: "cust 1/2", page: 1 }));
    expect(screen.getByText("Só de")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: T.clearParty }));
    expect(window.location.search).toBe("");
    cleanup();
    finance.listInstallments.mockClear();
    open("?chip=Qualquer");
    await inTable().findByText(T.empty);
    expect(listCalls()).toEqual([]);
  });

  it("shows each row's value, status and date, the footer without cancelled rows, and a cancelled slip's row faded", async () => {
    answer(() =>
      paged([
        row({ id: "a", direction: "payable", description: "Aluguel", partyId: null, partyName: null, amount: 100, paidAmount: 40, dueAmount: 60, status: "partial" }),
        row({ id: "b", description: "Pedido 12", amount: 100, dueAmount: 103.5, overdue: true }),
        row({ id: "c", description: "Cancelada", status: "cancelled", cancelReason: "duplicada", dueAmount: 999 }),
        row({ id: "d", description: "Com boleto", dueAmount: 20 }),
      ]),
    );
    billing.listCharges.mockResolvedValue([slip({ id: "x", installmentId: "d", status: "baixado" })]);
    open();
    await inTable().findByText("Aluguel");
    const text = tableText();
    for (const part of ["Parcial · faltam R$ 60,00", "−60,00", "+103,50", "R$ 100,00 + juros e multa", "Cancelado: duplicada", "venceu 10/03/2030", "Ainda em aberto nesta página +63,50"]) expect(text).toContain(part);
    const faded = await inTable().findByText("Boleto cancelado");
    expect(faded.closest("tr")!.className).toContain(FADED_ROW_CLASS);
    expect(within(faded.closest("tr")!).getByRole("button", { name: "Gerar boleto" })).toBeTruthy();
    expect(billing.listCharges).toHaveBeenCalledWith(["b", "c", "d"]);
  });

  it("drops the answer of a chip no longer chosen, so the selection holds only rows of the current answer", async () => {
    let releaseOld!: (value: Paged<FinanceInstallment>) => void;
    answer((query) => (query.status === "settled" ? paged([row({ id: "new", description: "Nova" })]) : new Promise((resolve) => (releaseOld = resolve))));
    open();
    await waitFor(() => expect(listCalls()).toHaveLength(1));
    fireEvent.click(screen.getByRole("button", { name: "Pagos" }));
    await inTable().findByText("Nova");
    await act(async () => releaseOld(paged([row({ id: "old", description: "Antiga" })])));
    expect(inTable().queryByText("Antiga")).toBeNull();
    tick("Selecionar Nova");
    expect(screen.getByText("1 conta selecionada")).toBeTruthy();
  });

  it("the report of the selected rows is contas.csv with both rows, totals in centavos, and a reload empties the selection", async () => {
    answer(() => paged([row({ id: "r", description: "Venda", amount: 10, dueAmount: 10 }), row({ id: "p", direction: "payable", description: "Luz", partyName: null, amount: 5.5, dueAmount: 5.5 })]));
    open();
    await inTable().findByText("Venda");
    tick("Selecionar Venda");
    tick("Selecionar Luz");
    const bar = screen.getByRole("region", { name: T.selectionLabel });
    expect(plain(bar.textContent)).toContain("2 contas selecionadas");
    expect(plain(bar.textContent)).toContain(T.selectedSum + "+4,50");
    expect(plain(bar.textContent)).toContain(T.noneIssued);
    fireEvent.click(within(bar).getByRole("button", { name: T.report }));
    await waitFor(() => expect(saved).toHaveBeenCalledTimes(1));
    const [blob, name] = saved.mock.calls[0]!;
    expect(name).toBe("contas.csv");
    const csv = await new Promise<string>((resolve) => {
      const reader = new FileReader();
      reader.onload = () => resolve(reader.result as string);
      reader.readAsText(blob as Blob);
    });
    expect(csv.split("\r\n").map((line) => line.split(";")[4])).toEqual(['"Valor"', '"10,00"', '"-5,50"']);
    fireEvent.click(screen.getByRole("button", { name: "Pagos" }));
    await waitFor(() => expect(screen.queryByRole("region", { name: T.selectionLabel })).toBeNull());
  });

  it("batch boleto actions: different customers cannot be sent together; one customer's open slips go in one e-mail; the site strip counts what waits", async () => {
    billing.getExternalBoletosSummary.mockResolvedValue({ enabled: true, pendingCount: 2, scannedAt: null });
    billing.sendCharges.mockResolvedValue({ delivery: "sent", count: 2, to: "joao@cliente.test" });
    answer(() => paged([row({ id: "a", description: "A" }), row({ id: "b", description: "B" }), row({ id: "c", description: "C", partyId: "c2", partyName: "Ana" })]));
    billing.listCharges.mockResolvedValue([slip({ id: "sa", installmentId: "a" }), slip({ id: "sb", installmentId: "b" }), slip({ id: "sc", installmentId: "c" })]);
    open();
    await screen.findByText("2 boletos emitidos no site do BB sem apontamento");
    await inTable().findAllByRole("button", { name: "Ver boleto" });
    tick("Selecionar A");
    tick("Selecionar C");
    const send = () => screen.getByRole("button", { name: "Enviar por e-mail" }) as HTMLButtonElement;
    expect(send().disabled).toBe(true);
    expect(send().title).toBe("Para mandar juntos, selecione boletos de um mesmo cliente.");
    tick("Selecionar C");
    tick("Selecionar B");
    expect(send().disabled).toBe(false);
    fireEvent.click(send());
    await screen.findByText("2 boleto(s) enviado(s) para joao@cliente.test");
    expect(billing.sendCharges).toHaveBeenCalledWith(["sa", "sb"], { idempotencyKey: expect.any(String) });
  });

  it("offers each row the actions its state allows, and settling one opens its dialog", async () => {
    finance.listCashAccounts.mockResolvedValue([{ id: "acc-caixa", name: "Caixa da loja", active: true, systemKey: "caixa" }]);
    answer(() =>
      paged([
        row({ id: "o", description: "Aberta" }),
        row({ id: "p", description: "Parcial", direction: "payable", paidAmount: 40, dueAmount: 60, status: "partial" }),
        row({ id: "s", description: "Paga", paidAmount: 100, dueAmount: 0, status: "settled" }),
        row({ id: "c", description: "Cancelada", status: "cancelled" }),
      ]),
    );
    open();
    await inTable().findByText("Aberta");
    // The slips are asked for once the rows show; the boleto action waits for their answer.
    await within(table()).findByRole("button", { name: "Gerar boleto" });
    const actions = (description: string) =>
      within(screen.getAllByLabelText(T.selectRow(description, null))[0]!.closest("tr")!)
        .queryAllByRole("button")
        .map((button) => button.getAttribute("aria-label") ?? button.textContent)
        .filter((name) => name !== "João da Silva");
    expect(actions("Aberta")).toEqual(["Gerar boleto", T.registerReceipt, T.remove]);
    expect(actions("Parcial")).toEqual([T.undoSettlement, T.registerPayment, T.remove]);
    expect(actions("Paga")).toEqual([T.undoSettlement, T.remove]);
    expect(actions("Cancelada")).toEqual([]);
    fireEvent.click(within(table()).getByRole("button", { name: T.registerReceipt }));
    await screen.findByRole("dialog", { name: T.registerReceipt });
  });
});
