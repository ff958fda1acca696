// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { MailSender } from "@/features/settings/api";
import type { BillingReminders, BillingSubscription, SubscriptionPreview, SubscriptionRun } from "@/features/billing";
import { CHARGES_TEXTS as C, MAIL_SENDER_TEXTS as M, REMINDER_TEXTS as R } from "../cards-texts";

const apiJson = vi.fn<(path: string, init?: RequestInit) => Promise<unknown>>();
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson: (path: string, init?: RequestInit) => apiJson(path, init) }));
vi.mock("@/shared/session", async (original) => ({ ...(await original<object>()), useAuth: () => ({ user: { email: "gerente@loja.test" } }) }));
const billing = {
  getBillingReminders: vi.fn<() => Promise<BillingReminders>>(),
  saveBillingReminders: vi.fn<(input: unknown) => Promise<BillingReminders>>(),
  listSubscriptions: vi.fn<() => Promise<BillingSubscription[]>>(),
  previewSubscription: vi.fn<(id: string) => Promise<SubscriptionPreview>>(),
  runSubscription: vi.fn<(id: string, call?: { idempotencyKey?: string }) => Promise<SubscriptionRun>>(),
  createSubscription: vi.fn<(input: unknown, call?: { idempotencyKey?: string }) => Promise<unknown>>(),
  updateSubscription: vi.fn(async () => ({})),
};
vi.mock("@/features/billing/api", async (original) => {
  const actual = await original<typeof import("@/features/billing/api")>();
  return { ...actual, billingApi: { ...actual.billingApi, ...billing } };
});
vi.mock("@/shared/finance-categories/useIncomeCategories", () => ({ useIncomeCategories: () => [{ id: "cat-1", name: "Serviços", active: true }] }));
vi.mock("@/features/customers", async (original) => ({
  ...(await original<object>()),
  useCustomerSearch: () => ({ query: "", results: [{ id: "cust-1", name: "João da Silva" }], loading: false, search: () => {}, reset: () => {} }),
}));
const { ToastProvider } = await import("@/shared/store-context");
const { MailSenderCard } = await import("./MailSenderCard");
const { RemindersCard } = await import("./RemindersCard");
const { MonthlyChargesCard } = await import("./MonthlyChargesCard");

const show = (node: React.ReactNode) => render(<ToastProvider>{node}</ToastProvider>);
const sender: MailSender = { host: "smtp.gmail.com", port: 587, secure: false, username: "loja@gmail.com", fromEmail: "loja@gmail.com", fromName: "Loja", hasPassword: true, verifiedAt: null, lastError: null };
const calls = (method: string) => apiJson.mock.calls.filter(([, init]) => (init?.method ?? "GET") === method);
const bodyOf = (init?: RequestInit) => JSON.parse(String(init?.body));
const region = (name: string) => screen.getByRole("region", { name: new RegExp(name) });

afterEach(cleanup);
beforeEach(() => {
  apiJson.mockReset();
  Object.values(billing).forEach((mock) => mock.mockReset());
});

describe("MailSenderCard", () => {
  beforeEach(() => {
    apiJson.mockImplementation(async (path, init) => {
      const method = init?.method ?? "GET";
      if (method === "GET") return { sender };
      if (method === "PUT") return { ...sender, ...bodyOf(init), hasPassword: true };
      throw new Error("unexpected");
    });
  });

  it("fills the form from the stored sender, switches the security with the port and the preset, and keeps the stored password unsent", async () => {
    show(<MailSenderCard />);
    const host = await screen.findByLabelText(M.host);
    expect((host as HTMLInputElement).value).toBe("smtp.gmail.com");
    expect(within(region(M.title)).getByText(M.untested)).toBeTruthy();
    expect(screen.getByLabelText(M.password).getAttribute("placeholder")).toBe(M.passwordStored);
    fireEvent.change(screen.getByLabelText(M.port), { target: { value: "465" } });
    expect(screen.getByText("TLS direto (465)")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Google" }));
    expect(screen.getByText("STARTTLS (587)")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: M.save }));
    await screen.findByText(M.saved);
    expect(bodyOf(calls("PUT")[0]![1])).toStrictEqual({ host: "smtp.gmail.com", port: 587, secure: false, username: "loja@gmail.com", fromEmail: "loja@gmail.com", fromName: "Loja" });
  });

  it("a changed server or user with the password left blank sends nothing to the new server", async () => {
    show(<MailSenderCard />);
    fireEvent.change(await screen.findByLabelText(M.host), { target: { value: "smtp.office365.com" } });
    expect(screen.getByLabelText(M.password).getAttribute("placeholder")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: M.save }));
    expect(screen.getByRole("alert").textContent).toBe("Com outro servidor ou usuário, informe a senha de aplicativo.");
    expect(calls("PUT")).toHaveLength(0);
    fireEvent.change(screen.getByLabelText(M.password), { target: { value: "nova senha" } });
    fireEvent.click(screen.getByRole("button", { name: M.save }));
    await screen.findByText(M.saved);
    expect(bodyOf(calls("PUT")[0]![1]).password).toBe("nova senha");
  });

  it("a failed test loads the sender again, so the server's words show", async () => {
    let tested = false;
    apiJson.mockImplementation(async (path, init) => {
      if (init?.method === "POST") {
        tested = true;
        throw new Error("535");
      }
      return { sender: tested ? { ...sender, lastError: "535 Usuário ou senha recusados." } : sender };
    });
    show(<MailSenderCard />);
    fireEvent.click(await screen.findByRole("button", { name: M.test }));
    expect(await screen.findByText("Último teste: 535 Usuário ou senha recusados.")).toBeTruthy();
    expect(screen.getByRole("alert").textContent).toBe(M.testFailed);
  });
});

describe("RemindersCard", () => {
  it("refuses 31 days before; an empty days-after text is saved as 0", async () => {
    billing.getBillingReminders.mockResolvedValue({ reminderDaysBefore: 3, overdueNoticeDays: null, notifyIssuer: true, issuerEmails: null, defaultIssuerEmails: ["gerente@loja.test"] });
    billing.saveBillingReminders.mockImplementation(async (input) => ({ ...(input as BillingReminders), issuerEmails: null, defaultIssuerEmails: ["gerente@loja.test"] }));
    show(<RemindersCard />);
    const before = await screen.findByLabelText(R.before);
    expect(screen.getByText(R.emailsHint(["gerente@loja.test"]))).toBeTruthy();
    fireEvent.change(before, { target: { value: "31" } });
    fireEvent.click(screen.getByRole("button", { name: R.save }));
    expect(screen.getByRole("alert").textContent).toBe(R.beforeRange);
    expect(billing.saveBillingReminders).not.toHaveBeenCalled();
    fireEvent.change(before, { target: { value: "0" } });
    expect(screen.getByText(R.beforeOff)).toBeTruthy();
    fireEvent.change(screen.getByLabelText(R.after), { target: { value: "" } });
    fireEvent.click(screen.getByRole("button", { name: R.save }));
    await screen.findByText(R.saved);
    expect(billing.saveBillingReminders).toHaveBeenCalledWith({ reminderDaysBefore: 0, overdueNoticeDays: 0, notifyIssuer: true, issuerEmails: "" });
  });
});

describe("MonthlyChargesCard", () => {
  const subscription: BillingSubscription = {
    id: "sub-1", customerName: null, description: "Mensalidade", amount: 100, listAmount: 120, dueDay: 0, leadDays: 7, nextDueDate: "2030-02-03", active: false,
    lastRun: { dueDate: "2030-01-02", status: "falhou", message: "Falta o CPF/CNPJ do cliente." },
  };
  const preview: SubscriptionPreview = {
    amount: 100, listAmount: 120, dueDate: "2030-02-03", messageLines: ["Referente a Mensalidade 02/2030."], titleDescription: "Mensalidade 02/2030",
    payer: { name: "João da Silva", document: "52998224725", address: "Av. Paulista, 1000", neighborhood: "Bela Vista", city: "São Paulo", state: "SP", zipCode: "01310100" }, email: null, problems: [],
  };
  beforeEach(() => {
    billing.listSubscriptions.mockResolvedValue([subscription]);
    billing.previewSubscription.mockResolvedValue(preview);
  });

  it("lists a charge of a removed customer with its last run", async () => {
    show(<MonthlyChargesCard />);
    expect(await screen.findByText("Cliente removido · 1º dia útil · de R$ 120,00 por R$ 100,00")).toBeTruthy();
    expect(screen.getByText("Pausada")).toBeTruthy();
    expect(screen.getByText("Próximo vencimento 03/02/2030 · 02/01/2030: falhou")).toBeTruthy();
  });

  it("a run answered 'falhou' is shown as a failure, never as issued; a lost answer is retried under the same key after reopening", async () => {
    billing.runSubscription.mockResolvedValueOnce({ status: "falhou", message: "Falta o CPF/CNPJ do cliente." });
    show(<MonthlyChargesCard />);
    fireEvent.click(await screen.findByRole("button", { name: `${C.runNow}: Mensalidade` }));
    const dialog = await screen.findByRole("dialog");
    await within(dialog).findByText("Sem e-mail no cadastro");
    fireEvent.click(within(dialog).getByRole("button", { name: C.run }));
    expect(await within(dialog).findByRole("alert")).toHaveProperty("textContent", "Não foi possível emitir. Falta o CPF/CNPJ do cliente.");
    expect(screen.queryByText(/Boleto emitido/)).toBeNull();

    const { NetworkError } = await import("@/shared/api");
    billing.runSubscription.mockRejectedValueOnce(new NetworkError(new TypeError("fetch failed")));
    fireEvent.click(within(dialog).getByRole("button", { name: C.run }));
    await within(dialog).findByText(/servidor|conex/i);
    fireEvent.click(within(dialog).getByRole("button", { name: C.cancel }));
    billing.runSubscription.mockResolvedValueOnce({ status: "enviado", message: "Enviado para joao@cliente.test." });
    fireEvent.click(screen.getByRole("button", { name: `${C.runNow}: Mensalidade` }));
    const again = await screen.findByRole("dialog");
    await within(again).findByText("Sem e-mail no cadastro");
    fireEvent.click(within(again).getByRole("button", { name: C.run }));
    expect(await screen.findByText("Boleto emitido. Enviado para joao@cliente.test.")).toBeTruthy();
    const keys = billing.runSubscription.mock.calls.map(([, call]) => call?.idempotencyKey);
    expect(keys[1]).toBeTruthy();
    expect(keys[2]).toBe(keys[1]);
    expect(keys[0]).not.toBe(keys[1]);
  });

  it("'Criar' checks the list amount and sends once with a key", async () => {
    let finish!: () => void;
    billing.createSubscription.mockReturnValue(new Promise((resolve) => (finish = () => resolve({}))));
    show(<MonthlyChargesCard />);
    fireEvent.click(await screen.findByRole("button", { name: C.add }));
    const dialog = await screen.findByRole("dialog");
    fireEvent.click(within(dialog).getByRole("button", { name: "João da Silva" }));
    fireEvent.change(within(dialog).getByLabelText(C.description), { target: { value: "Mensalidade" } });
    const amount = within(dialog).getByLabelText(C.amount);
    fireEvent.change(amount, { target: { value: "100,00" } });
    fireEvent.blur(amount);
    const list = within(dialog).getByLabelText(C.listAmount);
    fireEvent.change(list, { target: { value: "100,00" } });
    fireEvent.blur(list);
    fireEvent.change(within(dialog).getByLabelText(C.firstDue), { target: { value: "2030-03-10" } });
    fireEvent.click(within(dialog).getByRole("button", { name: C.create }));
    expect(within(dialog).getByRole("alert").textContent).toBe(C.listNotAbove);
    fireEvent.change(list, { target: { value: "120,00" } });
    fireEvent.blur(list);
    fireEvent.click(within(dialog).getByRole("button", { name: C.create }));
    fireEvent.click(within(dialog).getByRole("button", { name: C.saving }));
    expect(billing.createSubscription).toHaveBeenCalledTimes(1);
    const [body, call] = billing.createSubscription.mock.calls[0]!;
    expect(body).toStrictEqual({ customerId: "cust-1", categoryId: "cat-1", description: "Mensalidade", amount: 100, listAmount: 120, dueDay: 0, leadDays: 7, nextDueDate: "2030-03-10", active: true });
    expect(call?.idempotencyKey).toBeTruthy();
    await act(async () => finish());
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(screen.getByText(C.created)).toBeTruthy();
  });
});
