// @vitest-environment jsdom
import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { notifyDeviceChange } from "@/shared/offline";
import { WebUpdateBannerView } from "./components/WebUpdateBanner";

// A browser's service-worker container with one registration whose new version already waits.
function fakeBrowser() {
  const waiting = { postMessage: vi.fn() };
  const registration = { waiting, installing: null, addEventListener: vi.fn(), update: vi.fn(async () => {}), unregister: vi.fn(async () => true) };
  const container = {
    controller: {},
    register: vi.fn(async () => registration),
    getRegistrations: vi.fn(async () => [registration]),
    addEventListener: vi.fn(),
    removeEventListener: vi.fn(),
  };
  const cacheNames = ["erp-shell-v1", "erp-shell-v2", "outro"];
  const cacheStore = { keys: vi.fn(async () => cacheNames), delete: vi.fn(async (_name: string) => true) };
  Object.defineProperty(navigator, "serviceWorker", { value: container, configurable: true });
  vi.stubGlobal("caches", cacheStore);
  return { container, registration, waiting, cacheStore };
}

beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  delete (navigator as unknown as { serviceWorker?: unknown }).serviceWorker;
});

// The banner has registered the worker and drawn what the registration answered.
async function registered(browser: ReturnType<typeof fakeBrowser>) {
  await waitFor(() => expect(browser.container.register).toHaveBeenCalledWith("/sw.js", { scope: "/" }));
  await act(() => browser.container.register.mock.results[0].value);
}

describe("WebUpdateBanner", () => {
  it("with a credential registers the worker and offers the waiting version only with an empty cart", async () => {
    const browser = fakeBrowser();
    localStorage.setItem("erp_device_credential", "dc_1");
    const view = render(<WebUpdateBannerView cartItemCount={1} />);
    await registered(browser);
    expect(screen.queryByRole("status")).toBeNull();
    view.rerender(<WebUpdateBannerView cartItemCount={0} />);
    expect((await screen.findByRole("status")).textContent).toContain("Nova versão do Balcora pronta neste navegador.");
    await act(async () => screen.getByRole("button", { name: "Atualizar agora" }).click());
    expect(browser.waiting.postMessage).toHaveBeenCalledWith({ type: "SKIP_WAITING" });
    expect((screen.getByRole("button", { name: "Atualizando..." }) as HTMLButtonElement).disabled).toBe(true);
  });

  it("clearing the credential unregisters the worker and removes the erp-shell- caches", async () => {
    const browser = fakeBrowser();
    localStorage.setItem("erp_device_credential", "dc_1");
    render(<WebUpdateBannerView cartItemCount={0} />);
    await registered(browser);
    await screen.findByRole("status");
    localStorage.removeItem("erp_device_credential");
    notifyDeviceChange();
    await waitFor(() => expect(browser.cacheStore.delete).toHaveBeenCalledTimes(2));
    expect(browser.registration.unregister).toHaveBeenCalled();
    expect(browser.cacheStore.delete.mock.calls.map(([name]) => name)).toEqual(["erp-shell-v1", "erp-shell-v2"]);
    await waitFor(() => expect(screen.queryByRole("status")).toBeNull());
  });
});
