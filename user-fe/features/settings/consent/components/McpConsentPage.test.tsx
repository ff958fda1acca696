// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { OAuthConsentParams, OAuthConsentRequest } from "../../api";
import { CONSENT_TEXTS as T } from "../consent-texts";

const auth = { user: { id: "u1", name: "Gabriel Lima", email: "gerente@loja.test" } as { id: string; name: string; email: string } | null, loading: false };
vi.mock("@/shared/session", async (original) => ({ ...(await original<object>()), useAuth: () => auth }));
const query = { text: "" };
const replace = vi.fn();
vi.mock("next/navigation", () => ({ useSearchParams: () => new URLSearchParams(query.text), useRouter: () => ({ replace }) }));
const getOAuthConsent = vi.fn<(params: OAuthConsentParams) => Promise<OAuthConsentRequest>>();
const submitOAuthConsent = vi.fn<(params: OAuthConsentParams, approve: boolean) => Promise<string>>();
vi.mock("../../api", async (original) => {
  const actual = await original<typeof import("../../api")>();
  return { ...actual, mcpApi: { ...actual.mcpApi, getOAuthConsent: (p: OAuthConsentParams) => getOAuthConsent(p), submitOAuthConsent: (p: OAuthConsentParams, a: boolean) => submitOAuthConsent(p, a) } };
});
const leave = vi.fn<(url: string) => void>();
vi.mock("../leave-page", () => ({ leavePageFor: (url: string) => leave(url) }));
const { McpConsentPage } = await import("./McpConsentPage");

const request: OAuthConsentRequest = {
  client: { name: "Claude", redirectHost: "claude.ai" }, store: { name: "Loja Demo" },
  scopes: [{ key: "store:read", label: "Consultar a loja" }], tools: [{ name: "sales", title: "Resumo das vendas" }],
};

beforeEach(() => {
  auth.user = { id: "u1", name: "Gabriel Lima", email: "gerente@loja.test" };
  auth.loading = false;
  query.text = "client_id=x&state=y&foo=z";
  getOAuthConsent.mockReset().mockResolvedValue(request);
  submitOAuthConsent.mockReset();
  leave.mockReset();
  replace.mockReset();
  sessionStorage.clear();
});
afterEach(cleanup);

describe("McpConsentPage", () => {
  it("asks and posts only the consent parameters, and follows the answer to the host it showed", async () => {
    submitOAuthConsent.mockResolvedValue("https://claude.ai/cb?code=1&state=y");
    render(<McpConsentPage />);
    expect(await screen.findByText("Resumo das vendas")).toBeTruthy();
    expect(screen.getByText(/quer consultar a loja/).textContent).toBe("Claude (claude.ai) quer consultar a loja Loja Demo.");
    expect(getOAuthConsent).toHaveBeenCalledWith({ client_id: "x", state: "y" });
    fireEvent.click(await screen.findByRole("button", { name: T.authorize }));
    await waitFor(() => expect(leave).toHaveBeenCalledWith("https://claude.ai/cb?code=1&state=y"));
    expect(submitOAuthConsent).toHaveBeenCalledWith({ client_id: "x", state: "y" }, true);
    expect((screen.getByRole("button", { name: T.authorize }) as HTMLButtonElement).disabled).toBe(true);
  });

  it.each([
    ["a javascript: address", "javascript:alert(document.cookie)"],
    ["another host", "https://evil.test/cb?code=1"],
  ])("refuses to follow %s and lets the user try again", async (_, redirectTo) => {
    submitOAuthConsent.mockResolvedValue(redirectTo);
    render(<McpConsentPage />);
    fireEvent.click(await screen.findByRole("button", { name: T.cancel }));
    expect((await screen.findByRole("alert")).textContent).toBe(T.unsafeRedirect);
    expect(submitOAuthConsent).toHaveBeenCalledWith({ client_id: "x", state: "y" }, false);
    expect(leave).not.toHaveBeenCalled();
    expect((screen.getByRole("button", { name: T.authorize }) as HTMLButtonElement).disabled).toBe(false);
  });

  it("inside a frame shows the request but no buttons, only the security alert", async () => {
    const top = Object.getOwnPropertyDescriptor(window, "top")!;
    Object.defineProperty(window, "top", { configurable: true, get: () => ({}) });
    try {
      render(<McpConsentPage />);
      expect(await screen.findByText(T.framed)).toBeTruthy();
      expect(screen.getByText("Resumo das vendas")).toBeTruthy();
      expect(screen.queryByRole("button")).toBeNull();
    } finally {
      Object.defineProperty(window, "top", top);
    }
  });

  it("renders no buttons before it knows it is not framed", async () => {
    vi.useFakeTimers();
    try {
      getOAuthConsent.mockReturnValue(Promise.resolve(request));
      render(<McpConsentPage />);
      await act(async () => {});
      expect(screen.getByText("Resumo das vendas")).toBeTruthy();
      expect(screen.queryByRole("button")).toBeNull();
      await act(async () => vi.advanceTimersByTime(0));
      expect(screen.getByRole("button", { name: T.authorize })).toBeTruthy();
    } finally {
      vi.useRealTimers();
    }
  });

  it("signed out: remembers the address with its query and goes to the sign-in; without a name the user is greeted by e-mail", async () => {
    auth.user = null;
    const { unmount } = render(<McpConsentPage />);
    expect(replace).toHaveBeenCalledWith("/login");
    expect(sessionStorage.getItem("erp_return_to")).toBe(window.location.pathname + window.location.search);
    expect(getOAuthConsent).not.toHaveBeenCalled();
    unmount();
    auth.user = { id: "u2", name: "", email: "caixa@loja.test" };
    render(<McpConsentPage />);
    expect(screen.getByText("caixa@loja.test").tagName).toBe("STRONG");
  });

  it("a request that cannot be loaded shows only the error", async () => {
    getOAuthConsent.mockRejectedValueOnce(new Error(""));
    render(<McpConsentPage />);
    expect((await screen.findByRole("alert")).textContent).toBe(T.loadFailed);
    expect(screen.queryByRole("button")).toBeNull();
  });
});
