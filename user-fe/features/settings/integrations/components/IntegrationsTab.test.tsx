// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { BlingAppInput, BlingStatus } from "@/features/erp-connection";
import type { McpAuthorization } from "../../api";
import { BLING_TEXTS as B, MCP_TEXTS as M } from "../integrations-texts";

const auth = { isAdminOrManager: true };
vi.mock("@/shared/session", async (original) => ({ ...(await original<object>()), useAuth: () => auth }));
vi.mock("@/shared/store-context", async (original) => ({ ...(await original<object>()), useFeatures: () => ({ hasFeature: (key: string) => key !== "bling_invoice" }) }));
const query = { text: "" };
const replace = vi.fn();
vi.mock("next/navigation", () => ({ useSearchParams: () => new URLSearchParams(query.text), useRouter: () => ({ replace }) }));
const bling = {
  getBlingStatus: vi.fn<() => Promise<BlingStatus>>(),
  saveBlingApp: vi.fn<(input: BlingAppInput) => Promise<BlingStatus>>(),
  disconnectBling: vi.fn(async () => {}),
  startBlingConnection: vi.fn(),
};
vi.mock("@/features/erp-connection", async (original) => {
  const actual = await original<typeof import("@/features/erp-connection")>();
  return { ...actual, blingApi: { ...actual.blingApi, ...bling } };
});
const mcp = {
  getMcpIntegration: vi.fn(async () => ({ connectorUrl: "https://api.loja.test/mcp/loja" })),
  listMcpAuthorizations: vi.fn<() => Promise<McpAuthorization[]>>(),
  revokeMcpAuthorization: vi.fn(async () => {}),
};
vi.mock("../../api", async (original) => {
  const actual = await original<typeof import("../../api")>();
  return { ...actual, mcpApi: { ...actual.mcpApi, ...mcp } };
});
const { ToastProvider } = await import("@/shared/store-context");
const { IntegrationsTab } = await import("./IntegrationsTab");

const connected: BlingStatus = { app: "store", hasClientId: true, hasClientSecret: true, configured: true, connected: true, connectedAt: "2026-03-02T15:00:00Z", connectedBy: "Ana Souza", connectionApp: "store" };
const open = () => render(<ToastProvider><IntegrationsTab /></ToastProvider>);

beforeEach(() => {
  auth.isAdminOrManager = true;
  query.text = "tab=integracoes";
  replace.mockReset();
  Object.values(bling).forEach((mock) => mock.mockReset());
  bling.getBlingStatus.mockResolvedValue(connected);
  bling.saveBlingApp.mockImplementation(async (input) => ({ ...connected, hasClientId: input.clientId !== "", hasClientSecret: input.clientSecret !== "", app: input.clientId === "" ? "none" : "store", connected: false }));
  mcp.listMcpAuthorizations.mockResolvedValue([{ id: "a1", clientName: "Claude", userName: null, userEmail: "ana@loja.test", createdAt: "2026-01-10T13:00:00Z", lastUsedAt: null }]);
  mcp.revokeMcpAuthorization.mockClear();
  mcp.listMcpAuthorizations.mockClear();
});
afterEach(cleanup);

describe("Bling connection card", () => {
  it.each([
    ["cancelado", B.callback.cancelado, null],
    ["ok", null, B.connectedNotice],
  ])("bling=%s is read once, taken out of the address, and the card shows the back-end's status", async (value, error, notice) => {
    query.text = `tab=integracoes&bling=${value}`;
    bling.getBlingStatus.mockResolvedValue({ ...connected, connected: false, connectedAt: null, connectedBy: null, connectionApp: null });
    open();
    expect(await screen.findByRole("button", { name: B.connect })).toBeTruthy();
    expect(screen.queryByRole("alert")?.textContent ?? null).toBe(error);
    // The card renders again once its status arrives; the notice still comes once.
    expect(screen.queryAllByText(B.connectedNotice)).toHaveLength(notice === null ? 0 : 1);
    expect(replace).toHaveBeenCalledWith(expect.not.stringContaining("bling="), { scroll: false });
  });

  it("a connected store saving only a new client_secret confirms the swap and sends only that", async () => {
    open();
    expect(await screen.findByText("Conectado em 02/03/2026 por Ana Souza, pelo aplicativo da empresa.")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: B.replace }));
    fireEvent.change(screen.getByLabelText(B.clientSecret), { target: { value: " novo " } });
    fireEvent.click(screen.getByRole("button", { name: B.saveApp }));
    const dialog = await screen.findByRole("alertdialog");
    expect(within(dialog).getByText(B.replaceTitle)).toBeTruthy();
    fireEvent.click(within(dialog).getByRole("button", { name: B.replaceConfirm }));
    await screen.findByText(B.appSaved);
    expect(bling.saveBlingApp).toHaveBeenCalledWith({ clientSecret: "novo" });
  });

  it("removing the application sends both keys empty", async () => {
    open();
    fireEvent.click(await screen.findByRole("button", { name: B.remove }));
    const dialog = await screen.findByRole("alertdialog");
    expect(within(dialog).getByText(B.removeTitle)).toBeTruthy();
    fireEvent.click(within(dialog).getByRole("button", { name: B.remove }));
    await screen.findByText(B.appRemoved);
    expect(bling.saveBlingApp).toHaveBeenCalledWith({ clientId: "", clientSecret: "" });
  });
});

describe("AI connector card", () => {
  it("a manager revokes an authorisation and its row goes without a reload", async () => {
    open();
    fireEvent.click(await screen.findByRole("button", { name: "Revogar Claude de ana@loja.test" }));
    const dialog = await screen.findByRole("alertdialog");
    fireEvent.click(within(dialog).getByRole("button", { name: M.revoke }));
    await screen.findByText(M.empty);
    expect(mcp.revokeMcpAuthorization).toHaveBeenCalledWith("a1");
    expect(mcp.listMcpAuthorizations).toHaveBeenCalledTimes(1);
  });

  it("a cashier sees the authorisations but may not revoke, and no Bling card", async () => {
    auth.isAdminOrManager = false;
    open();
    expect(await screen.findByText("Claude")).toBeTruthy();
    expect(screen.queryByRole("button", { name: /Revogar/ })).toBeNull();
    expect(screen.queryByText(B.appBox)).toBeNull();
    await waitFor(() => expect(bling.getBlingStatus).not.toHaveBeenCalled());
  });
});
