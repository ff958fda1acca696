// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { BOUND_TEXTS } from "@/shared/format";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

const auth = vi.hoisted(() => ({
  user: { id: "u-manager", name: "Gabriel Lima", email: "gerente@loja.test", role: "manager", storeId: "store-1", storeSlug: "loja-demo" },
  isAdminOrManager: true,
}));
const query = vi.hoisted(() => ({ text: "" }));
const toast = vi.hoisted(() => vi.fn());
vi.mock("@/shared/session", async (original) => ({ ...(await original<object>()), useAuth: () => auth }));
vi.mock("@/shared/store-context", async (original) => ({
  ...(await original<object>()),
  useFeatures: () => ({ features: [], loading: false, hasFeature: () => true }),
  useNfceFeature: () => true,
  useNfseEnabled: () => true,
  useToast: () => toast,
}));
vi.mock("@/features/sync", () => ({ BrowserOfflineCard: () => null }));
vi.mock("next/navigation", () => ({ useSearchParams: () => new URLSearchParams(query.text) }));

const { SettingsPage } = await import("./SettingsPage");

const COMPANY = {
  name: "Loja Demo Comércio Ltda", tradeName: "Loja Demo Utilidades", shortName: null, cnpj: "11222333000181", ie: "", email: "contato@loja.test",
  phone: "1133334444", whatsapp: "", pixKey: null, instagram: "", website: "", ccm: "", taxRegime: "simples", ncmDefault: "", cfopDefault: "5102",
  crt: 1, ibgeCityCode: "3550308", nfceSeries: 1, nfceEnvironment: "homologacao", nfceNumber: 1, nfseEnvironment: "homologacao", nfseSeries: "1",
  nfseNextNumber: null, opSimpNac: 3, regApTribSN: null, taxRate: null, nfseDefaultServiceCode: null, nfseProvider: "nacional",
  nfseMunicipalServiceCode: null, nfseCIndOp: null, nfseCClassTrib: null,
  address: { street: "Rua das Flores", number: "100", complement: "", neighborhood: "Centro", city: "São Paulo", state: "SP", zipCode: "01001000" },
  logoUrl: null, primaryColor: "#1d4ed8", quoteValidityDays: 15, quoteExtraFields: [], assetConfig: null, requireOpenCashRegister: false,
  cashRegisterPerUser: false, nfceOfflineContingency: false, receiptPaper: "bobina80", certificateStatus: "missing", certificateSubject: null,
  certificateCnpj: null, certificateExpiry: null, certificateDaysLeft: null, blingIssuerUnits: null, defaultMonthlyInterestPercent: null,
  defaultLatePenaltyPercent: null,
};
const USERS = [
  { id: "u-cashier", name: "Carla Dias", email: "caixa@loja.test", role: "cashier", status: "active", lastActivity: null, storeId: "store-1", isSeller: true, commissionPercent: 7.5, maxDiscountPercent: null },
  { id: "u-floating", name: "Sem Loja", email: "sem@loja.test", role: "manager", status: "inactive", lastActivity: null, storeId: null, isSeller: false, commissionPercent: null, maxDiscountPercent: null },
];
const PERMISSIONS = [{ id: "perm-1", permissionKey: "apply_discount", label: "Dar desconto", description: "Desconto na venda", enabled: false }];

type Answer = { status: number; body?: unknown };
let answers: Record<string, Answer | ((body: unknown) => Answer)>;
let sent: { route: string; body: unknown }[];

beforeEach(() => {
  query.text = "";
  auth.isAdminOrManager = true;
  toast.mockClear();
  sent = [];
  answers = {
    "GET /settings/company": { status: 200, body: COMPANY },
    "GET /users": { status: 200, body: USERS },
    "GET /settings/permissions": { status: 200, body: PERMISSIONS },
    "GET /settings/fiscal-readiness": { status: 500 },
    "PATCH /settings/company": (body) => ({ status: 200, body: { ...COMPANY, ...(body as object) } }),
    // The fiscal registers' cards of the company tab load their own lists.
    "GET /fiscal/operation-natures": { status: 200, body: [] },
    "GET /fiscal/issuers": { status: 200, body: [] },
    "GET /fiscal/nfce/gaps": { status: 200, body: { series: 1, environment: 2, nextNumber: 1, gaps: [], truncated: false } },
    "GET /fiscal/nfce/inutilizations": { status: 200, body: [] },
  };
  vi.stubGlobal(
    "fetch",
    vi.fn(async (url: string, init: RequestInit = {}) => {
      const route = `${init.method ?? "GET"} ${new URL(url).pathname.replace(/^\/api\/v1/, "")}`;
      const body = typeof init.body === "string" ? JSON.parse(init.body) : undefined;
      sent.push({ route, body });
      const entry = answers[route] ?? { status: 404, body: { message: "não há" } };
      const answer = typeof entry === "function" ? entry(body) : entry;
      return new Response(answer.body === undefined ? null : JSON.stringify(answer.body), { status: answer.status });
    }),
  );
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const writes = () => sent.filter((request) => !request.route.startsWith("GET"));

async function openPage() {
  await act(async () => {
    render(<SettingsPage />);
  });
  await act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
}

describe("SettingsPage frame", () => {
  it("the address chooses an offered tab; one that is not offered leaves no tab active and no panel", async () => {
    query.text = "tab=usuarios";
    await openPage();
    expect(screen.getByRole("tab", { name: "Usuários / Caixas" }).getAttribute("aria-selected")).toBe("true");
    expect(screen.getByText("Usuários (2)")).toBeTruthy();
    cleanup();

    query.text = "tab=impressoras";
    await openPage();
    expect(screen.getAllByRole("tab").map((tab) => [tab.textContent, tab.getAttribute("aria-selected")])).toEqual([
      ["Empresa / Fiscal", "false"], ["Usuários / Caixas", "false"], ["Meu Perfil", "false"], ["Financeiro", "false"], ["Cobrança", "false"], ["Integrações", "false"],
    ]);
    expect(screen.queryByRole("tabpanel")).toBeNull();
  });
});

describe("company tab", () => {
  it("the form sends one change with digits and numbers; a refusal shows the server's message above the tabs", async () => {
    await openPage();
    fireEvent.change(screen.getByLabelText("Nome Fantasia"), { target: { value: "Loja Nova" } });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Salvar dados" })));
    const [change] = writes();
    expect(change!.route).toBe("PATCH /settings/company");
    expect(change!.body).toMatchObject({ tradeName: "Loja Nova", cnpj: "11222333000181", phone: "1133334444", crt: 1, nfceSeries: 1, address: { ...COMPANY.address, zipCode: "01001-000" } });
    expect(toast).toHaveBeenCalledWith("Dados da empresa salvos.");

    answers["PATCH /settings/company"] = { status: 403, body: { message: "Seu perfil não tem acesso a esta função." } };
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Salvar dados" })));
    expect(screen.getByRole("alert").textContent).toBe("Seu perfil não tem acesso a esta função.");
  });

  it("the NFC-e series is read as typed: a refused one shows its reason and sends nothing", async () => {
    await openPage();
    const series = screen.getByLabelText("Série da NFC-e") as HTMLInputElement;
    const save = () => act(async () => fireEvent.click(screen.getByRole("button", { name: "Salvar dados" })));
    // "1.000" is a thousand, never the 1 a browser's number rule reads in it.
    for (const [typed, reason] of [["-1", "Mínimo 1"], ["0", "Mínimo 1"], ["", "Mínimo 1"], ["1e3", "Série inteira"], ["1,5", "Série inteira"], ["1.000", "Máximo 999"], ["1000", "Máximo 999"]] as const) {
      fireEvent.change(series, { target: { value: typed } });
      await save();
      expect([typed, series.value, screen.queryByText(reason)?.id]).toEqual([typed, typed, series.getAttribute("aria-describedby")]);
    }
    expect(writes()).toEqual([]);
    fireEvent.change(series, { target: { value: "12" } });
    await save();
    expect(writes().map((request) => (request.body as { nfceSeries?: unknown }).nfceSeries)).toEqual([12]);
  });

  it("the colour is saved once, when the user commits it, not while the picker moves", async () => {
    await openPage();
    const picker = screen.getByLabelText("Cor primária");
    for (const colour of ["#111111", "#222222", "#333333"]) fireEvent.input(picker, { target: { value: colour } });
    expect(writes()).toEqual([]);
    expect(screen.getByText("#333333")).toBeTruthy();
    await act(async () => fireEvent.change(picker, { target: { value: "#333333" } }));
    expect(writes()).toEqual([{ route: "PATCH /settings/company", body: { primaryColor: "#333333" } }]);
  });

  it("quote validity saves only a changed number of at least 1; extra fields and the asset preset save their lists", async () => {
    await openPage();
    const validity = screen.getByLabelText("Validade padrão");
    // A refused number stays as typed with its reason once the field is left, and saves nothing.
    for (const [typed, reason] of [["0", "Informe de 1 a 365 dias."], ["-1", "Informe de 1 a 365 dias."], ["366", "Informe de 1 a 365 dias."], ["", "Informe de 1 a 365 dias."], ["1,5", BOUND_TEXTS.notWhole], ["dez", BOUND_TEXTS.quantityNotANumber], ["15", null]] as const) {
      fireEvent.change(validity, { target: { value: typed } });
      fireEvent.blur(validity);
      expect([typed, screen.queryByRole("alert")?.textContent ?? null]).toEqual([typed, reason]);
      expect((validity as HTMLInputElement).value).toBe(typed);
    }
    expect(writes()).toEqual([]);
    fireEvent.change(validity, { target: { value: "30" } });
    await act(async () => fireEvent.blur(validity));

    const newField = screen.getByLabelText("Novo campo");
    fireEvent.change(newField, { target: { value: "Cor do veículo" } });
    fireEvent.keyDown(newField, { key: "Enter" });
    fireEvent.change(newField, { target: { value: "Cor do Veículo" } });
    fireEvent.click(screen.getByRole("button", { name: "Adicionar" }));
    expect((newField as HTMLInputElement).value).toBe("Cor do Veículo");
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Salvar campos" })));

    fireEvent.change(screen.getByLabelText("Tipo de atendimento"), { target: { value: "oficina" } });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Salvar atendimento" })));
    expect(writes().map((request) => request.body)).toEqual([
      { quoteValidityDays: 30 },
      { quoteExtraFields: [{ key: "cor-do-veiculo", label: "Cor do veículo" }] },
      { assetConfig: expect.objectContaining({ preset: "oficina", identifierKey: "placa", fields: [{ key: "ano", label: "Ano" }, { key: "cor", label: "Cor" }] }) },
    ]);
  });

  it("a cashier sees the counter switches disabled", async () => {
    auth.isAdminOrManager = false;
    await openPage();
    expect((screen.getByRole("switch", { name: "Vender só com caixa aberto" }) as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByRole("switch", { name: "NFC-e em contingência com a SEFAZ fora" }) as HTMLButtonElement).disabled).toBe(true);
  });
});

describe("users tab", () => {
  it("says the list could not load, never that there are no users", async () => {
    query.text = "tab=usuarios";
    answers["GET /users"] = { status: 500 };
    await openPage();
    expect(await screen.findByText("Não foi possível carregar os dados. Recarregue a página.")).toBeTruthy();
    expect(screen.queryByText("Nenhum usuário.")).toBeNull();
  });

  it("shows sellers' terms; Configurar only for users with a store, and only to managers", async () => {
    query.text = "tab=usuarios";
    await openPage();
    expect(screen.getByText("7,5% de comissão")).toBeTruthy();
    expect(screen.getByText("Inativo")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Configurar vendedor Carla Dias" })).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Configurar vendedor Sem Loja" })).toBeNull();
    expect((screen.getByRole("button", { name: "Adicionar usuário" }) as HTMLButtonElement).disabled).toBe(true);
    cleanup();
    auth.isAdminOrManager = false;
    await openPage();
    act(() => fireEvent.click(screen.getByRole("tab", { name: "Usuários / Caixas" })));
    expect(screen.queryByRole("button", { name: /Configurar vendedor/ })).toBeNull();
  });

  it("the seller dialog refuses a bad commission (a third decimal too, never rounded), says why under the field, and updates the row", async () => {
    query.text = "tab=usuarios";
    answers["PATCH /users/u-cashier/seller"] = (body) => ({ status: 200, body: { ...USERS[0], ...(body as object) } });
    await openPage();
    fireEvent.click(screen.getByRole("button", { name: "Configurar vendedor Carla Dias" }));
    const dialog = screen.getByRole("dialog");
    const alerts = () => within(dialog).queryAllByRole("alert").map((alert) => alert.textContent);
    for (const typed of ["100,01", "12,345"]) {
      fireEvent.change(within(dialog).getByLabelText("Comissão (%)"), { target: { value: typed } });
      expect(alerts()[0]).toBe("Informe a comissão entre 0 e 100%.");
      fireEvent.click(within(dialog).getByRole("button", { name: "Salvar" }));
      expect(alerts()).toEqual(["Informe a comissão entre 0 e 100%.", "Informe a comissão entre 0 e 100%."]);
    }
    expect(writes()).toEqual([]);
    fireEvent.change(within(dialog).getByLabelText("Comissão (%)"), { target: { value: "12,35" } });
    fireEvent.change(within(dialog).getByLabelText("Desconto máximo (%)"), { target: { value: "abc" } });
    fireEvent.click(within(dialog).getByRole("button", { name: "Salvar" }));
    expect(alerts().at(-1)).toBe("Informe o limite de desconto entre 0 e 100%, ou deixe em branco para sem limite.");
    fireEvent.change(within(dialog).getByLabelText("Desconto máximo (%)"), { target: { value: "0" } });
    await act(async () => fireEvent.click(within(dialog).getByRole("button", { name: "Salvar" })));

    expect(writes()).toEqual([{ route: "PATCH /users/u-cashier/seller", body: { isSeller: true, commissionPercent: 12.35, maxDiscountPercent: 0 } }]);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.getByText("12,35% de comissão · desconto até 0%")).toBeTruthy();
    expect(toast).toHaveBeenCalledWith("Vendedor Carla Dias salvo.");
  });

  it("a refused permission change keeps the switch where it was and shows the server's message", async () => {
    query.text = "tab=usuarios";
    answers["PATCH /settings/permissions/perm-1"] = { status: 403, body: { message: "Seu perfil não tem acesso a esta função." } };
    await openPage();
    const permission = screen.getByRole("switch", { name: "Dar desconto" });
    await act(async () => fireEvent.click(permission));
    expect(permission.getAttribute("aria-checked")).toBe("false");
    expect(screen.getByRole("alert").textContent).toBe("Seu perfil não tem acesso a esta função.");

    answers["PATCH /settings/permissions/perm-1"] = { status: 200, body: { ...PERMISSIONS[0], enabled: true } };
    await act(async () => fireEvent.click(permission));
    expect(permission.getAttribute("aria-checked")).toBe("true");
    expect(screen.queryByRole("alert")).toBeNull();
    expect(toast).toHaveBeenCalledWith("Permissão liberada.");
  });
});

describe("profile tab", () => {
  it("sends name and e-mail and leaves out blank passwords", async () => {
    query.text = "tab=perfil";
    answers["PATCH /auth/me"] = { status: 200, body: {} };
    await openPage();
    fireEvent.change(screen.getByLabelText("Nome"), { target: { value: "Gabriel L." } });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Salvar perfil" })));
    expect(writes()).toEqual([{ route: "PATCH /auth/me", body: { name: "Gabriel L.", email: "gerente@loja.test" } }]);
    expect(toast).toHaveBeenCalledWith("Perfil atualizado.");
  });
});
