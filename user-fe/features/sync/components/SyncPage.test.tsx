// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import type { ReactElement } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { freshFactory } from "@/shared/offline/test-db.testing";
import { SYNC_TEXTS } from "../texts";

const auth = vi.hoisted(() => ({ isAdminOrManager: false }));
vi.mock("@/shared/session", async (original) => ({ ...(await original<object>()), useAuth: () => auth }));
vi.mock("next/navigation", () => ({
  useRouter: () => ({ replace: () => {} }),
  usePathname: () => "/sincronizacao",
  useSearchParams: () => new URLSearchParams(""),
}));

const { SyncPage } = await import("./SyncPage");
const { INACTIVE_OFFLINE_SYNC, OfflineSyncReactContext } = await import("@/shared/offline/inactive-sync");
const { enqueueSale } = await import("@/shared/offline");
const { getOfflineDb, setOfflineDbFactory } = await import("@/shared/offline/db");

beforeEach(() => setOfflineDbFactory(freshFactory()));
afterEach(cleanup);

async function renderPage(active: boolean, extra: Partial<typeof INACTIVE_OFFLINE_SYNC> = {}) {
  const value = { ...INACTIVE_OFFLINE_SYNC, active, ...extra };
  await act(async () => {
    render(
      <OfflineSyncReactContext.Provider value={value}>
        <SyncPage />
      </OfflineSyncReactContext.Provider>,
    );
  });
}

describe("SyncPage", () => {
  it("in a browser that does not sell offline, a cashier is told there is nothing here", async () => {
    auth.isAdminOrManager = false;
    await renderPage(false);
    expect(screen.getByText(/Aqui, no navegador, não há nada para sincronizar/)).toBeTruthy();
    expect(screen.queryByRole("tablist")).toBeNull();
  });

  it("lists this computer's records with their situation, and syncs on request", async () => {
    auth.isAdminOrManager = false;
    const db = getOfflineDb();
    const sale = (label: string) => enqueueSale(db, { storeId: "s", operatorUserId: "u", payload: {}, summary: { label, total: 18.9 } });
    await sale("1 item");
    const rejected = await sale("2 itens");
    const sent = await sale("3 itens");
    await db.outbox.update(rejected.id, { state: "rejected", reason: "product_not_found" });
    await db.outbox.update(sent.id, { state: "acked", flags: ["price_stale"] });
    const syncNow = vi.fn(async () => {});
    await renderPage(true, { queue: { pending: 1, rejected: 1 }, queueVersion: 1, lastSyncAt: null, error: "Sem conexão com o servidor.", syncNow });

    expect(screen.getByText("1 registro na fila, esperando conexão.")).toBeTruthy();
    expect(screen.getByText("Ainda não sincronizou. A última tentativa falhou: Sem conexão com o servidor.")).toBeTruthy();
    expect(screen.getByText("Não desinstale o app nem formate este computador antes de a fila esvaziar.")).toBeTruthy();
    await screen.findByText("Venda · 1 item");
    expect(screen.getAllByText("Na fila").length).toBeGreaterThan(0);
    expect(screen.getAllByText("Recusada: Um produto desta venda não existe mais no cadastro da loja.").length).toBeGreaterThan(0);
    expect(screen.getAllByText("Enviada").length).toBeGreaterThan(0);
    await act(async () => screen.getByRole("button", { name: "Sincronizar agora" }).click());
    expect(syncNow).toHaveBeenCalledTimes(1);
  });

  it("says the queue is empty only once it has been counted", async () => {
    auth.isAdminOrManager = false;
    await renderPage(true, { queue: { pending: 0, rejected: 0 }, queueVersion: 0 });
    expect(screen.queryByText(SYNC_TEXTS.queueEmpty)).toBeNull();
    expect(screen.getByRole("status")).toBeTruthy();
    cleanup();
    await renderPage(true, { queue: { pending: 0, rejected: 0 }, queueVersion: 1 });
    expect(screen.getByText(SYNC_TEXTS.queueEmpty)).toBeTruthy();
  });

  it("never shows a record still in the queue under a summary that says the queue is empty", async () => {
    auth.isAdminOrManager = false;
    const db = getOfflineDb();
    const queued = await enqueueSale(db, { storeId: "s", operatorUserId: "u", payload: {}, summary: { label: "1 item", total: 18.9 } });
    const page = (queue: { pending: number; rejected: number }, queueVersion: number): ReactElement => (
      <OfflineSyncReactContext.Provider value={{ ...INACTIVE_OFFLINE_SYNC, active: true, queue, queueVersion }}>
        <SyncPage />
      </OfflineSyncReactContext.Provider>
    );
    let rerender: (ui: ReactElement) => void = () => {};
    await act(async () => {
      rerender = render(page({ pending: 1, rejected: 0 }, 1)).rerender;
    });
    await screen.findByText("Venda · 1 item");
    await db.outbox.update(queued.id, { state: "acked" });
    // The queue was sent: the summary changes at once, the records are read again.
    act(() => rerender(page({ pending: 0, rejected: 0 }, 2)));
    expect(screen.getByText(SYNC_TEXTS.queueEmpty)).toBeTruthy();
    expect(screen.queryAllByText("Na fila")).toHaveLength(0);
    expect((await screen.findAllByText("Enviada")).length).toBeGreaterThan(0);
  });
});
