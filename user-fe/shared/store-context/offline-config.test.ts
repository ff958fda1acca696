// @vitest-environment jsdom
// The store's lists on a computer that sells offline: a complete copy of the user's own store
// answers at once, before a server that accepts and never answers has given up.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { platform } from "@/shared/platform";
import { withOfflineConfigFallback, type OfflineStoreConfig } from "./offline-config";
import { WAIT } from "@/shared/wait-limit.testing";

const COPY: OfflineStoreConfig = { features: [{ featureKey: "offline_pos", enabled: true }] as never, permissions: [], complete: true };
const SERVER = [{ featureKey: "offline_pos", enabled: false }];
const pick = (config: OfflineStoreConfig) => config.features as unknown[];

beforeEach(async () => {
  localStorage.setItem("erp_user", JSON.stringify({ id: "u1", storeId: "store-1" }));
  await platform.secureSet("device_credential", "dc-1");
});
afterEach(async () => {
  localStorage.clear();
  await platform.secureDelete("device_credential");
});

describe("the store's lists on a computer with an offline copy", () => {
  const cases: Array<[string, () => Promise<void>, OfflineStoreConfig | null, boolean]> = [
    ["a complete copy of the user's store", async () => {}, COPY, true],
    ["a copy whose first pull has not finished", async () => {}, { ...COPY, complete: false }, false],
    ["no copy of the user's store", async () => {}, null, false],
    ["no device credential", () => platform.secureDelete("device_credential"), COPY, false],
  ];

  it.each(cases)("%s: the copy is handed over first only when it is complete and this computer's", async (_name, arrange, stored, first) => {
    await arrange();
    const read = async (storeId: string) => (storeId === "store-1" ? stored : null);
    const early = vi.fn();
    expect(await withOfflineConfigFallback(async () => SERVER, pick, read, early)).toEqual(SERVER);
    expect(early.mock.calls).toEqual(first ? [[COPY.features]] : []);
  });

  it("a server that accepts and never answers does not hold the copy back", async () => {
    const early = vi.fn();
    void withOfflineConfigFallback(() => new Promise<unknown[]>(() => {}), pick, async () => COPY, early);
    await vi.waitFor(() => expect(early).toHaveBeenCalledWith(COPY.features), WAIT);
  });

  it("when the server fails, the copy stands in, complete or not", async () => {
    const read = async () => ({ ...COPY, complete: false });
    expect(await withOfflineConfigFallback(() => Promise.reject(new Error("offline")), pick, read)).toEqual(COPY.features);
    await expect(withOfflineConfigFallback(() => Promise.reject(new Error("offline")), pick, async () => null)).rejects.toThrow("offline");
  });
});
