// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from "vitest";
import { getOfflineDb, setOfflineDbFactory } from "./db";
import { getDeviceCredential, PendingOutboxError, stopOfflineSelling, subscribeDeviceChanges } from "./device-credential";
import { enqueueSale } from "./outbox";
import { toOfflineSaleResult, type OfflineSaleInput } from "./offline-sale-result";
import { syncAttentionText } from "./sync-attention";
import { freshFactory } from "./test-db.testing";

beforeEach(() => {
  localStorage.clear();
  setOfflineDbFactory(freshFactory());
});

describe("stopping offline selling", () => {
  it("refuses while a record of any store is pending, with the singular text, and changes nothing", async () => {
    localStorage.setItem("erp_device_credential", "dc_1");
    await enqueueSale(getOfflineDb(), { storeId: "another-store", operatorUserId: "u", payload: {}, summary: { label: "x", total: 1 } });
    const failure = await stopOfflineSelling().catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(PendingOutboxError);
    expect((failure as PendingOutboxError).message).toBe("Há 1 registro deste navegador ainda não enviado. Conecte e espere a fila esvaziar antes de parar.");
    expect(new PendingOutboxError(2).message).toBe("Há 2 registros deste navegador ainda não enviados. Conecte e espere a fila esvaziar antes de parar.");
    expect(await getDeviceCredential()).toBe("dc_1");
    expect(await getOfflineDb().outbox.count()).toBe(1);
  });

  it("with an empty queue forgets the credential, deletes the database and tells the listeners", async () => {
    localStorage.setItem("erp_device_credential", "dc_1");
    await getOfflineDb().products.put({ id: "p1" } as never);
    const listener = vi.fn();
    const unsubscribe = subscribeDeviceChanges(listener);
    await stopOfflineSelling();
    unsubscribe();
    expect(listener).toHaveBeenCalledTimes(1);
    expect(await getDeviceCredential()).toBeNull();
    expect(await getOfflineDb().products.count()).toBe(0);
  });
});

const offlineSaleResultFixture: OfflineSaleInput = {
  id: "sale-1",
  occurredAt: "2026-03-10T13:00:00.000Z",
  items: [
    { productId: "prod-1", productName: "Café", quantity: 2, unitPrice: 18.9 },
    { productId: "prod-7", productName: "Celular", quantity: 1, unitPrice: 999, itemId: "unit-9" },
  ],
  subtotal: 1036.8,
  discount: 0,
  total: 1036.8,
  payments: [{ method: "pix", amount: 1036.8 }],
  operator: "Carla Dias",
  customerId: null,
  sellerUserId: null,
};

describe("toOfflineSaleResult", () => {
  it("answers like an online sale without NFC-e, one line per cart line", () => {
    const result = toOfflineSaleResult(offlineSaleResultFixture);
    expect(result).toMatchObject({ status: "autorizada", nfceEmissionType: 1, rejectionReason: null, nfceKey: null, nfceContingencyAt: null });
    expect(result.sale).toMatchObject({ id: "sale-1", date: "2026-03-10T13:00:00.000Z", paymentMethod: "pix", status: "autorizada", nfceEmissionType: 1, nfceNumber: null });
    expect(result.sale.items.map((item) => [item.id, item.itemId])).toEqual([["sale-1:0", null], ["sale-1:1", "unit-9"]]);
    expect(toOfflineSaleResult({ ...offlineSaleResultFixture, payments: [] }).sale.paymentMethod).toBe("dinheiro");
  });
});

describe("syncAttentionText", () => {
  it("describes a silent computer and a stuck queue", () => {
    const base = { id: "d", name: "Caixa 1", pendingCount: 1, lastSeenAt: null, oldestPendingAt: null };
    expect(syncAttentionText({ ...base, attention: "silent" })).toBe(
      "Caixa 1 não fala com o servidor há mais de um dia. Se vendeu sem internet, essas vendas ainda não chegaram: ligue o computador com internet para enviá-las.",
    );
    expect(syncAttentionText({ ...base, attention: "silent", lastSeenAt: "2026-03-10T13:05:00.000Z" })).toContain("desde 10/03/2026, 10:05.");
    expect(syncAttentionText({ ...base, attention: "queue_stuck" })).toBe("Caixa 1 tem 1 registro esperando e não consegue enviar. Veja Sincronização nesse computador.");
    expect(syncAttentionText({ ...base, attention: "queue_stuck", pendingCount: 4, oldestPendingAt: "2026-03-10T13:05:00.000Z" })).toBe(
      "Caixa 1 tem 4 registros esperando desde 10/03/2026, 10:05 e não consegue enviar. Veja Sincronização nesse computador.",
    );
    expect(syncAttentionText({ ...base, attention: null })).toBeNull();
  });
});
