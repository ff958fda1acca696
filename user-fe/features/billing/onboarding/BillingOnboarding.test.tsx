// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { BillingOnboardingState } from "@/features/billing/records";
import { BILLING_ACCOUNT_ANCHOR } from "./anchor";
import { ONBOARDING_TEXTS as T } from "./onboarding-texts";
import { WAIT } from "@/shared/wait-limit.testing";

const getBillingOnboarding = vi.fn<() => Promise<BillingOnboardingState>>();
vi.mock("@/features/billing/api", async (original) => {
  const actual = await original<typeof import("@/features/billing/api")>();
  return { ...actual, billingApi: { ...actual.billingApi, getBillingOnboarding: () => getBillingOnboarding() } };
});
const { BillingOnboarding } = await import("./BillingOnboarding");

const steps = ["certificate", "account", "customer", "receivable", "test_boleto", "production_boleto"];
const state = (currentKey: string, fields: Partial<BillingOnboardingState> = {}): BillingOnboardingState => {
  const at = steps.indexOf(currentKey);
  return {
    completed: false, doneCount: at, total: steps.length, currentKey, provider: "sicoob",
    steps: steps.map((key, index) => ({ key, label: `Passo ${key}`, done: index < at, detail: `Detalhe ${key}` })),
    ...fields,
  };
};

beforeEach(() => getBillingOnboarding.mockReset());
afterEach(() => {
  cleanup();
  document.body.innerHTML = "";
});

describe("BillingOnboarding", () => {
  it.each([
    ["certificate", "sicoob", "Instalar certificado", "/settings?tab=empresa", null],
    ["certificate", "bb", "Colar as chaves do aplicativo", "/settings?tab=cobranca#convenio-sicoob", null],
    ["account", "sicoob", "Configurar convênio", "/settings?tab=cobranca#convenio-sicoob", null],
    ["customer", "sicoob", "Abrir clientes", "/customers", ["Importar do Bling", "/importar?tipo=customers"]],
    ["receivable", "inter", "Lançar conta a receber", "/financeiro/contas", ["Importar contas do Bling", "/importar?tipo=titles"]],
    ["test_boleto", "sicoob", "Gerar boleto de teste", "/financeiro/contas?chip=A%20receber", null],
    ["production_boleto", "bb", "Passar para produção", "/settings?tab=cobranca#convenio-sicoob", null],
  ] as const)("the current step %s (%s) links to %s", async (key, provider, label, href, second) => {
    getBillingOnboarding.mockResolvedValue(state(key, { provider }));
    render(<BillingOnboarding />);
    const link = await screen.findByRole("link", { name: label });
    expect(link.getAttribute("href")).toBe(href);
    const links = screen.getAllByRole("link");
    expect(links.map((each) => [each.textContent, each.getAttribute("href")])).toEqual(second ? [[label, href], [...second]] : [[label, href]]);
  });

  it("shows the count, the progress, each step's state for screen readers and the details of the steps not done", async () => {
    getBillingOnboarding.mockResolvedValue(state("customer"));
    render(<BillingOnboarding />);
    expect(await screen.findByText(T.progress(2, 6))).toBeTruthy();
    const bar = screen.getByRole("progressbar", { name: T.progressLabel });
    expect([bar.getAttribute("aria-valuenow"), bar.getAttribute("aria-valuemax")]).toEqual(["2", "6"]);
    const items = screen.getAllByRole("listitem").map((item) => item.textContent);
    expect(items[0]).toBe("1. Passo certificate (feito)");
    expect(items[2]).toContain("3. Passo customer (próximo passo)Detalhe customer");
    expect(items[3]).toBe("4. Passo receivable (pendente)Detalhe receivable");
    expect(screen.queryByRole("button", { name: T.hideLabel })).toBeNull();
  });

  it("offers Ocultar only with a dismiss action, and shows nothing once complete", async () => {
    const dismiss = vi.fn();
    getBillingOnboarding.mockResolvedValue(state("account"));
    const { unmount } = render(<BillingOnboarding onDismiss={dismiss} />);
    fireEvent.click(await screen.findByRole("button", { name: T.hideLabel }));
    expect(dismiss).toHaveBeenCalledOnce();
    unmount();

    getBillingOnboarding.mockResolvedValue(state("account", { completed: true }));
    const done = render(<BillingOnboarding />);
    await vi.waitFor(() => expect(getBillingOnboarding).toHaveBeenCalledTimes(2), WAIT);
    expect(done.container.textContent).toBe("");
    done.unmount();

  });

  it("a failed reload hides what it showed", async () => {
    getBillingOnboarding.mockResolvedValue(state("account"));
    const failed = render(<BillingOnboarding reloadKey={0} />);
    await screen.findByText(T.progress(1, 6));
    getBillingOnboarding.mockRejectedValueOnce(new Error("x"));
    failed.rerender(<BillingOnboarding reloadKey={1} />);
    await waitFor(() => expect(failed.container.textContent).toBe(""));
  });

  it("reloads when the reload key changes", async () => {
    getBillingOnboarding.mockResolvedValue(state("account"));
    const { rerender } = render(<BillingOnboarding reloadKey={0} />);
    await screen.findByText(T.progress(1, 6));
    getBillingOnboarding.mockResolvedValue(state("customer"));
    rerender(<BillingOnboarding reloadKey={1} />);
    expect(await screen.findByText(T.progress(2, 6))).toBeTruthy();
  });

  it("an anchored link scrolls to the agreement card on this page and focuses its first input instead of navigating", async () => {
    const card = document.createElement("section");
    card.id = BILLING_ACCOUNT_ANCHOR;
    card.innerHTML = '<input type="hidden" name="h"><input name="first"><input name="second">';
    card.scrollIntoView = vi.fn();
    document.body.appendChild(card);
    getBillingOnboarding.mockResolvedValue(state("account"));
    render(<BillingOnboarding />);
    const link = await screen.findByRole("link", { name: "Configurar convênio" });
    const event = new MouseEvent("click", { bubbles: true, cancelable: true });
    link.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(true);
    expect(card.scrollIntoView).toHaveBeenCalledWith({ behavior: "smooth", block: "start" });
    expect((document.activeElement as HTMLInputElement).name).toBe("first");
  });
});
