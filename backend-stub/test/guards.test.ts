import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { json, requirePermission, requireRole } from "../src/index.js";
import { ADMIN, CASHIER, MANAGER, useStub } from "./support.js";

describe("role and permission enforcement", () => {
  const fx = useStub();

  const addGuardedRoutes = () => {
    const ok = () => json({ ok: true });
    fx.stub.control.addRoute({ method: "GET", path: "/test/management", guards: [requireRole("admin", "manager")], handler: ok });
    fx.stub.control.addRoute({ method: "GET", path: "/test/admin-only", guards: [requireRole("admin")], handler: ok });
    // cancel_sale is off for cashiers in the seeds, apply_discount is on, unknown_key is not listed.
    for (const key of ["cancel_sale", "apply_discount", "unknown_key"]) {
      fx.stub.control.addRoute({ method: "POST", path: `/test/permission/${key}`, guards: [requirePermission(key)], handler: ok });
    }
  };

  it("refuses with 403 and a message exactly where a real server would", async () => {
    addGuardedRoutes();
    const cases: Array<[user: string, method: string, path: string, status: number]> = [
      [ADMIN, "GET", "/test/management", 200],
      [MANAGER, "GET", "/test/management", 200],
      [CASHIER, "GET", "/test/management", 403],
      [MANAGER, "GET", "/test/admin-only", 403],
      [ADMIN, "POST", "/test/permission/cancel_sale", 200],
      [MANAGER, "POST", "/test/permission/cancel_sale", 200],
      [MANAGER, "POST", "/test/permission/unknown_key", 200],
      [CASHIER, "POST", "/test/permission/cancel_sale", 403],
      [CASHIER, "POST", "/test/permission/apply_discount", 200],
      [CASHIER, "POST", "/test/permission/unknown_key", 403],
    ];
    for (const [user, method, path, status] of cases) {
      const res = await fx.callAs(await fx.signIn(user), path, { method });
      assert.equal(res.status, status, `${user} ${path}`);
      if (status === 403) {
        const { message } = (await res.json()) as { message: string };
        assert.ok(message === "Seu perfil não tem acesso a esta função." || message === "Você não tem permissão para esta ação.", message);
      }
    }
  });

  it("follows the store's switches as they change", async () => {
    addGuardedRoutes();
    const cashier = await fx.signIn(CASHIER);
    const cancel = () => fx.callAs(cashier, "/test/permission/cancel_sale", { method: "POST" });
    fx.stub.control.setPermission("cancel_sale", true);
    assert.equal((await cancel()).status, 200);
    fx.stub.state.stores[0]!.permissions.find((p) => p.permissionKey === "cancel_sale")!.enabled = false;
    assert.equal((await cancel()).status, 403);
    fx.stub.control.setPermission("unknown_key", true);
    assert.equal((await fx.callAs(cashier, "/test/permission/unknown_key", { method: "POST" })).status, 200);
  });

  it("a guard on a public route refuses with 401, since nobody is signed in", async () => {
    fx.stub.control.addRoute({ method: "GET", path: "/test/odd", public: true, guards: [requireRole("admin")], handler: () => json({}) });
    assert.equal((await fx.call("/test/odd")).status, 401);
  });
});
