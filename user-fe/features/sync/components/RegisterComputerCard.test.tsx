// @vitest-environment jsdom
// Registering this computer from the synchronisation page of the desktop app, against the real
// stand-in: a manager names it and it receives its device credential; a cashier is told to ask a
// manager; a browser keeps its own text; a server without the route is named as the reason.
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { resetBetweenTests, startApiFixture, type ApiFixture } from "@/shared/api/stub-fixture.testing";
import { createFakeBridge } from "@/shared/platform/fake-bridge.testing";
import { freshFactory } from "@/shared/offline/test-db.testing";
import { SYNC_TEXTS } from "../texts";
import { WAIT } from "@/shared/wait-limit.testing";

vi.mock("next/navigation", () => ({
  useRouter: () => ({ replace: () => {} }),
  usePathname: () => "/sincronizacao",
  useSearchParams: () => new URLSearchParams(""),
}));
// Loading the page's modules beside a running stand-in takes long on a busy machine; nothing here
// measures time.
vi.setConfig({ testTimeout: 60_000, hookTimeout: 120_000 });

let f: ApiFixture;
let modules: {
  AuthProvider: typeof import("@/shared/session").AuthProvider;
  SyncPage: typeof import("./SyncPage").SyncPage;
  offline: typeof import("@/shared/offline");
  setOfflineDbFactory: typeof import("@/shared/offline/db").setOfflineDbFactory;
};
const secure = new Map<string, string>();
const shell = window as unknown as Record<string, unknown>;

beforeAll(async () => {
  f = await startApiFixture();
  modules = {
    AuthProvider: (await import("@/shared/session")).AuthProvider,
    SyncPage: (await import("./SyncPage")).SyncPage,
    offline: await import("@/shared/offline"),
    setOfflineDbFactory: (await import("@/shared/offline/db")).setOfflineDbFactory,
  };
});
afterAll(() => f.close());
beforeEach(() => {
  resetBetweenTests(f);
  secure.clear();
  modules.setOfflineDbFactory(freshFactory());
});
afterEach(() => {
  cleanup();
  delete shell.__BALCORA_SHELL__;
  delete shell.__BALCORA__;
});

function onDesktop() {
  shell.__BALCORA_SHELL__ = true;
  shell.__BALCORA__ = createFakeBridge({
    secure_get: ({ key }) => secure.get(key as string) ?? null,
    secure_set: ({ key, value }) => void secure.set(key as string, value as string),
    secure_delete: ({ key }) => void secure.delete(key as string),
  });
}

async function openPage(email: string) {
  const session = await f.signIn(email);
  secure.set("refresh_token", session.refreshToken);
  const { AuthProvider, SyncPage } = modules;
  await act(async () => {
    render(
      <AuthProvider>
        <SyncPage />
      </AuthProvider>,
    );
  });
  // The session's start has answered: no request of this test is left in flight for the next.
  await vi.waitFor(() => expect(f.requestsTo("/auth/me").filter((request) => request.status === 200)).toHaveLength(1), WAIT);
  await act(() => new Promise((resolve) => setTimeout(resolve, 0)));
}

async function register(name: string) {
  fireEvent.change(await screen.findByLabelText(SYNC_TEXTS.registerNameLabel, undefined, WAIT), { target: { value: name } });
  const button = await screen.findByRole("button", { name: SYNC_TEXTS.registerButton }, WAIT);
  await act(async () => button.click());
}

describe("registering this computer", () => {
  it("a manager on the desktop names it; it receives its credential and keeps its name", async () => {
    onDesktop();
    await openPage("gerente@loja.test");
    await register("   ");
    expect(screen.getByRole("alert").textContent).toBe(SYNC_TEXTS.registerNameRequired);
    await register(" Caixa 2 ");
    await screen.findByText(SYNC_TEXTS.registered("Caixa 2"), undefined, WAIT);
    expect(f.stub.state.sync.devices.map((device) => [device.name, device.storeId, device.credential])).toEqual([["Caixa 2", "store-1", secure.get("device_credential")]]);
    expect(await modules.offline.deviceName()).toBe("Caixa 2");
    expect(screen.queryByLabelText(SYNC_TEXTS.registerNameLabel)).toBeNull();
  });

  it.each<[string, () => void, string, string]>([
    ["a cashier on the desktop is told to ask a manager", onDesktop, "caixa@loja.test", SYNC_TEXTS.registerAskManager],
    ["a cashier in a browser keeps the browser's text", () => {}, "caixa@loja.test", SYNC_TEXTS.noTabs],
  ])("%s", async (_name, platformSetUp, email, text) => {
    platformSetUp();
    await openPage(email);
    await screen.findByText(text, undefined, WAIT);
    expect(screen.queryByLabelText(SYNC_TEXTS.registerNameLabel)).toBeNull();
  });

  it("a registered computer before a server that cannot tell its store says so", async () => {
    onDesktop();
    secure.set("device_credential", f.stub.control.issueDeviceCredential());
    f.stub.control.failNext("/devices/me", 404, undefined, { method: "GET", times: 5 });
    await openPage("caixa@loja.test");
    await screen.findByText(modules.offline.DEVICE_CHECK_UNAVAILABLE_MESSAGE, undefined, WAIT);
    expect(screen.queryByText(SYNC_TEXTS.registerAskManager)).toBeNull();
  });

  it("a server without the route is named as the reason, and nothing is stored", async () => {
    onDesktop();
    f.stub.control.failNext("/devices", 404, undefined, { method: "POST" });
    await openPage("gerente@loja.test");
    await register("Caixa 3");
    await screen.findByText(modules.offline.REGISTRATION_UNAVAILABLE_MESSAGE, undefined, WAIT);
    expect(secure.has("device_credential")).toBe(false);
    expect(await modules.offline.deviceName()).toBeNull();
  });
});
