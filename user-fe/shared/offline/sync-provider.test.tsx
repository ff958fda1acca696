// @vitest-environment jsdom
// Whether this computer sells offline: the user's store, the store's feature and a credential of
// that same store, against the real stand-in.
import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { resetBetweenTests, startApiFixture, type ApiFixture } from "@/shared/api/stub-fixture.testing";
import type { OfflineSyncContext } from "./types";
import { freshFactory } from "./test-db.testing";

// Real HTTP and a whole copy of the store: slow on a busy machine, never a matter of speed.
vi.setConfig({ testTimeout: 30_000, hookTimeout: 120_000 });

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let f: ApiFixture;
let modules: {
  AuthProvider: typeof import("@/shared/session").AuthProvider;
  useAuth: typeof import("@/shared/session").useAuth;
  OfflineSyncRuntime: typeof import("./sync-provider").OfflineSyncRuntime;
  useOfflineSync: typeof import("./inactive-sync").useOfflineSync;
  setOfflineDbFactory: typeof import("./db").setOfflineDbFactory;
  getOfflineDb: typeof import("./db").getOfflineDb;
  rememberedCredentialStore: typeof import("./credential-store").rememberedCredentialStore;
};
let root: Root | null = null;
let seen: OfflineSyncContext | null = null;
let signedIn = false;

beforeAll(async () => {
  f = await startApiFixture();
  modules = {
    ...(await import("@/shared/session")),
    useOfflineSync: (await import("./inactive-sync")).useOfflineSync,
    OfflineSyncRuntime: (await import("./sync-provider")).OfflineSyncRuntime,
    ...(await import("./db")),
    rememberedCredentialStore: (await import("./credential-store")).rememberedCredentialStore,
  };
});
afterAll(() => f.close());
beforeEach(() => {
  resetBetweenTests(f);
  modules.setOfflineDbFactory(freshFactory());
});
afterEach(() => {
  act(() => root?.unmount());
  root = null;
  seen = null;
  signedIn = false;
});

function Probe() {
  seen = modules.useOfflineSync();
  signedIn = modules.useAuth().user !== null;
  return null;
}

async function mount(offlinePosEnabled: boolean, credential: string | null) {
  await f.signIn("caixa@loja.test");
  if (credential !== null) localStorage.setItem("erp_device_credential", credential);
  const { AuthProvider, OfflineSyncRuntime } = modules;
  const container = document.createElement("div");
  root = createRoot(container);
  await act(async () => {
    root!.render(
      <AuthProvider>
        <OfflineSyncRuntime offlinePosEnabled={offlinePosEnabled}>
          <Probe />
        </OfflineSyncRuntime>
      </AuthProvider>,
    );
  });
}

// Waits, within a limit, until `until` holds; fails naming what it waited for.
async function settle(what: string, until: () => boolean | Promise<boolean>) {
  for (let round = 0; round < 2000; round += 1) {
    if (await until()) return;
    await act(() => new Promise((resolve) => setTimeout(resolve, 5)));
  }
  throw new Error(`gave up waiting for ${what}`);
}

// Lets every task the page queued so far run: a zero-delay timer fires after the ones queued
// before it, and the promise steps they started finish first.
const queuedTasksRun = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));

describe("offline operation for the signed-in user", () => {
  it("stays inactive without the feature, without a credential, or with a credential of another store", async () => {
    f.stub.state.stores.push({ ...f.stub.state.stores[0]!, id: "store-2", slug: "outra" });
    const cases: Array<[string, boolean, () => string | null]> = [
      ["feature off", false, () => f.stub.control.issueDeviceCredential()],
      ["no credential", true, () => null],
      ["credential of another store", true, () => f.stub.control.issueDeviceCredential("store-2")],
    ];
    for (const [name, feature, credential] of cases) {
      const issued = credential();
      await mount(feature, issued);
      // The decision is taken once the user is known and, for a credential, once the server's
      // word on it is kept; an active computer would then already say so.
      await settle(`${name}: the signed-in user`, () => signedIn);
      if (name === "credential of another store") {
        await settle(`${name}: the credential's store kept`, async () => (await modules.rememberedCredentialStore(modules.getOfflineDb(), issued!)) === "store-2");
      }
      await queuedTasksRun();
      // Settled as inactive: the counter then shows what the server says, errors included.
      await settle(`${name}: settled`, () => seen?.settling === false);
      expect(seen?.active, name).toBe(false);
      expect(f.stub.control.requestCount("/sync/pull"), name).toBe(0);
      await expect(seen!.recordSale({ items: [], payments: [], customerId: null, discount: 0, sellerUserId: null, cashRegisterSessionId: null }, { label: "", total: 0 })).rejects.toThrow(
        "Venda sem internet desligada neste computador",
      );
      act(() => root?.unmount());
      localStorage.removeItem("erp_device_credential");
    }
  });

  it("with a credential of the user's store, copies the store and then hands out the local catalogue", async () => {
    await mount(true, f.stub.control.issueDeviceCredential());
    await settle("the local copy ready", () => seen?.ready === true);
    expect(seen).toMatchObject({ active: true, ready: true, error: null, progress: null, queue: { pending: 0, rejected: 0 } });
    expect(seen!.lastSyncAt).not.toBeNull();
    expect(seen!.catalog.local).toBe(true);
    expect(seen!.register.local).toBe(true);
    expect((await seen!.catalog.products("açúcar")).map((product) => product.id)).toEqual(["prod-2"]);
    expect(f.stub.control.requests().find((request) => request.path === "/sync/pull")?.headers.authorization).toBeUndefined();
  });

  // Restarted after a first copy: what the server says of the credential this time.
  const restarts: Array<[string, () => void, boolean]> = [
    ["the server holds the question unanswered", () => f.stub.control.setDelay("/devices/me", 600_000), true],
    ["the server no longer knows the credential", () => f.stub.control.failNext("/devices/me", 401), false],
  ];

  it.each(restarts)("restarted when %s: starts from the remembered store at once, and the server's word decides", async (_name, arrange, staysActive) => {
    const credential = f.stub.control.issueDeviceCredential();
    await mount(true, credential);
    await settle("the local copy ready", () => seen?.ready === true);
    act(() => root?.unmount());

    const asked = f.stub.control.requests().length;
    arrange();
    await mount(true, credential);
    const devicesMe = () => f.stub.control.requests().slice(asked).filter((request) => request.method === "GET" && request.path === "/devices/me");
    if (staysActive) {
      await settle("the local catalogue", () => seen?.catalog.local === true);
      expect(seen).toMatchObject({ active: true, ready: true, settling: false });
      // Still waiting on the server's word when the local copy was handed out.
      expect(devicesMe().map((request) => request.status)).toEqual([null]);
    } else {
      await settle("the refusal of the credential, and offline operation ended", () => devicesMe().some((request) => request.status === 401) && seen?.active === false);
      expect(seen?.active).toBe(false);
    }
  });
});
