import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { CASHIER, MANAGER, useStub } from "./support.js";

const fx = useStub();
const LEAN_MANAGER = "gerente@enxuta.test";

const patch = (body: unknown): RequestInit => ({ method: "PATCH", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });

describe("settings", () => {
  it("the demo store lists every feature on; the lean store turns some off and leaves reports out", async () => {
    const demo = (await (await fx.callAs(await fx.signIn(CASHIER), "/settings/features")).json()) as { featureKey: string; enabled: boolean }[];
    assert.equal(demo.length, 16);
    assert.ok(demo.every((flag) => flag.enabled));
    const lean = (await (await fx.callAs(await fx.signIn(LEAN_MANAGER), "/settings/features")).json()) as { featureKey: string; enabled: boolean }[];
    const off = lean.filter((flag) => !flag.enabled).map((flag) => flag.featureKey).sort();
    assert.deepEqual(off, ["finance", "nfe_55", "offline_pos", "pos", "quotes"]);
    assert.ok(!lean.some((flag) => flag.featureKey === "reports"));
  });

  it("company settings: anyone of the store reads them, only managers change them, and the branding follows", async () => {
    const cashier = await fx.signIn(CASHIER);
    const manager = await fx.signIn(MANAGER);
    assert.equal(((await (await fx.callAs(cashier, "/settings/company")).json()) as { cnpj: string }).cnpj, "11222333000181");
    assert.equal((await fx.callAs(cashier, "/settings/company", patch({ primaryColor: "#000000" }))).status, 403);
    assert.equal((await fx.callAs(manager, "/settings/company", patch({ primaryColor: "azul" }))).status, 422);

    const changed = await fx.callAs(manager, "/settings/company", patch({ primaryColor: "#112233", shortName: "Demo", nfceNumber: 999 }));
    assert.equal(changed.status, 200);
    const company = (await changed.json()) as { primaryColor: string; shortName: string; nfceNumber: number };
    // nfceNumber is read only: the next number after the seeded notes, not the 999 sent.
    assert.deepEqual([company.primaryColor, company.shortName, company.nfceNumber], ["#112233", "Demo", 105]);
    const branding = await (await fx.call("/stores/loja-demo/branding")).json();
    assert.deepEqual(branding, { storeName: "Loja Demo", tradeName: "Loja Demo Utilidades", displayName: "Demo", primaryColor: "#112233" });
  });

  it("branding is public, found by slug (decoded), and an unknown store is a 404", async () => {
    const lean = await (await fx.call("/stores/mercadinho-enxuto/branding")).json();
    assert.deepEqual(lean, { storeName: "Mercadinho Enxuto", tradeName: "Mercadinho Enxuto", displayName: "Mercadinho Enxuto", primaryColor: null });
    assert.equal((await fx.call("/stores/loja%2Ddemo/branding")).status, 200);
    assert.equal((await fx.call("/stores/nenhuma/branding")).status, 404);
    assert.equal((await fx.call("/stores/..%2Fauth/branding")).status, 404);
  });

  it("a manager switches a cashier permission; a cashier cannot", async () => {
    const cashier = await fx.signIn(CASHIER);
    const list = (await (await fx.callAs(cashier, "/settings/permissions")).json()) as { id: string; permissionKey: string; enabled: boolean }[];
    const cancel = list.find((setting) => setting.permissionKey === "cancel_sale")!;
    assert.equal((await fx.callAs(cashier, `/settings/permissions/${cancel.id}`, patch({ enabled: true }))).status, 403);
    const answer = await fx.callAs(await fx.signIn(MANAGER), `/settings/permissions/${cancel.id}`, patch({ enabled: true }));
    assert.equal(((await answer.json()) as { enabled: boolean }).enabled, true);
    assert.equal(fx.stub.state.stores[0]!.permissions.find((p) => p.permissionKey === "cancel_sale")!.enabled, true);
  });

  it("fiscal readiness names what is missing", async () => {
    const readiness = (await (await fx.callAs(await fx.signIn(MANAGER), "/settings/fiscal-readiness")).json()) as {
      nfce: { enabled: boolean; ready: boolean; items: { key: string; status: string }[] };
    };
    assert.equal(readiness.nfce.enabled, true);
    assert.equal(readiness.nfce.ready, false);
    assert.equal(readiness.nfce.items.find((item) => item.key === "certificate")!.status, "missing");
  });

  it("sellers: only active sellers of the store; a seller's limits change with null meaning none", async () => {
    const manager = await fx.signIn(MANAGER);
    fx.stub.state.users.find((user) => user.email === CASHIER)!.isSeller = false;
    const sellers = (await (await fx.callAs(manager, "/users/sellers")).json()) as { email: string }[];
    assert.deepEqual(sellers.map((seller) => seller.email), ["admin@loja.test", "gerente@loja.test"]);
    const updated = await fx.callAs(manager, "/users/user-cashier/seller", patch({ isSeller: true, commissionPercent: 2.5, maxDiscountPercent: null }));
    assert.deepEqual(await updated.json(), {
      id: "user-cashier", name: "Carla Dias", email: CASHIER, role: "cashier", status: "active", lastActivity: null,
      storeId: "store-1", isSeller: true, commissionPercent: 2.5, maxDiscountPercent: null,
    });
    assert.equal((await fx.callAs(manager, "/users/user-lean-cashier/seller", patch({ isSeller: true }))).status, 404);
  });
});
