// @vitest-environment jsdom
// The store's issues against the real stand-in: an offline sale that left the stock negative is
// listed for staff and marked as resolved.
import { act, cleanup, render, screen, within } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { resetBetweenTests, startApiFixture, type ApiFixture } from "@/shared/api/stub-fixture.testing";

vi.mock("next/navigation", () => ({
  useRouter: () => ({ replace: () => {} }),
  usePathname: () => "/sincronizacao",
  useSearchParams: () => new URLSearchParams(""),
}));
vi.setConfig({ testTimeout: 30_000, hookTimeout: 120_000 });

let f: ApiFixture;
let modules: { AuthProvider: typeof import("@/shared/session").AuthProvider; SyncPage: typeof import("./SyncPage").SyncPage };

beforeAll(async () => {
  f = await startApiFixture();
  modules = { AuthProvider: (await import("@/shared/session")).AuthProvider, SyncPage: (await import("./SyncPage")).SyncPage };
});
afterAll(() => f.close());
beforeEach(() => resetBetweenTests(f));
afterEach(cleanup);

async function pushOverSale(credential: string) {
  const command = {
    id: "cmd-1",
    seq: 1,
    type: "sale.create",
    occurredAt: "2026-03-10T13:00:00.000Z",
    operatorUserId: "user-cashier",
    payload: { id: "sale-over", items: [{ productId: "prod-2", quantity: 9, unitPrice: 5.49 }], payments: [{ method: "dinheiro", amount: 49.41 }], discount: 0 },
  };
  const res = await fetch(f.stub.url + "/sync/push", {
    method: "POST",
    headers: { "Content-Type": "application/json", "x-device-credential": credential },
    body: JSON.stringify({ commands: [command] }),
  });
  expect(res.status).toBe(200);
}

describe("the issues tab", () => {
  it("lists an offline sale that did not match and marks it as resolved", async () => {
    await pushOverSale(f.stub.control.issueDeviceCredential("store-1", "Caixa 1"));
    await f.signIn("gerente@loja.test");
    const { AuthProvider, SyncPage } = modules;
    await act(async () => {
      render(
        <AuthProvider>
          <SyncPage />
        </AuthProvider>,
      );
    });
    const warning = await screen.findByText("Venda: Estoque ficou negativo", undefined, { timeout: 10_000 });
    const row = warning.closest("tr")!;
    expect(within(row).getByText("Caixa 1")).toBeTruthy();
    expect(within(row).getByText("Carla Dias")).toBeTruthy();
    expect(within(row).getByRole("link").getAttribute("href")).toContain("sale-over");
    await act(async () => within(row).getByRole("button", { name: "Marcar como resolvida" }).click());
    // Both come after a round trip to the stand-in, which a loaded machine can stretch past a second.
    await screen.findByText("Ocorrência marcada como resolvida.", undefined, { timeout: 10_000 });
    await screen.findByText("Nenhuma ocorrência esperando.", undefined, { timeout: 10_000 });
    expect(f.stub.state.sync.issues[0]!.resolvedByName).toBe("Gabriel Lima");
  });
});
