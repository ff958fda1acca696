// The finance pages read the books brought up to date; the catch-up is run again only when
// something changed since it last ran. Each change below must show in the very next read.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { json, type LoginResponse } from "../src/index.js";
import type { StubSale } from "../src/sales/records.js";
import type { StubState } from "../src/state.js";
import { MANAGER, useStub } from "./support.js";

type Installment = { titleId: string; status: string };

describe("finance read after a change", () => {
  const fx = useStub();

  const read = async (session: LoginResponse, saleId: string) => {
    const res = await fx.callAs(session, "/finance/installments?direction=receivable&perPage=100");
    assert.equal(res.status, 200);
    const rows = ((await res.json()) as { data: Installment[] }).data;
    return rows.filter((row) => row.titleId === `tit-${saleId}`).map((row) => row.status);
  };

  // A cash sale of now, made from a seeded one, added to the state directly as the seeds do.
  const cashSale = (state: StubState, id: string): StubSale => {
    const sale: StubSale = structuredClone(state.sales[0]!);
    return { ...sale, id, date: new Date().toISOString(), status: "autorizada", paymentMethod: "dinheiro", payments: [{ method: "dinheiro", amount: sale.total }], cancelledAt: undefined };
  };

  it("books a sale added to the state, and takes back one cancelled in place by a request that writes", async () => {
    const manager = await fx.signIn(MANAGER);
    const start = await fx.callAs(manager, "/finance/setup", { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ openingBalance: 0, backfillSales: false }) });
    assert.equal(start.status, 204);
    // Read once, so the books are brought up to date before the changes.
    assert.deepEqual(await read(manager, "later-sale"), []);

    fx.stub.state.sales.push(cashSale(fx.stub.state, "later-sale"));
    assert.deepEqual(await read(manager, "later-sale"), ["settled"]);

    // A route that changes the sale in place and adds nothing: only its being a write tells.
    fx.stub.control.addRoute({
      method: "POST",
      path: "/test/cancel-in-place",
      handler: (ctx) => {
        Object.assign(ctx.state.sales.find((sale) => sale.id === "later-sale")!, { status: "cancelada", cancelledAt: new Date().toISOString() });
        return json({});
      },
    });
    assert.equal((await fx.callAs(manager, "/test/cancel-in-place", { method: "POST" })).status, 200);
    assert.deepEqual(await read(manager, "later-sale"), ["cancelled"]);
  });
});
