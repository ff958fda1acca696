// A copy pulled page by page sees what changed between two of its pages: a product written
// through a route (in place), and products added to the state directly, as the seeds do.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { json } from "../src/index.js";
import { useStub } from "./support.js";

type Page = { upserts: Array<{ id: string; price?: number }>; cursor: string; more: boolean };

describe("a paged pull with changes between its pages", () => {
  const fx = useStub();

  const pull = async (credential: string, cursor?: string): Promise<Page> => {
    const query = new URLSearchParams({ collection: "products", ...(cursor === undefined ? {} : { cursor }) });
    const res = await fx.call(`/sync/pull?${query}`, { headers: { "x-device-credential": credential } });
    assert.equal(res.status, 200);
    return (await res.json()) as Page;
  };

  async function pullAll(credential: string, between: () => Promise<void> | void): Promise<Page["upserts"]> {
    const served: Page["upserts"] = [];
    let page = await pull(credential);
    served.push(...page.upserts);
    await between();
    while (page.more) {
      page = await pull(credential, page.cursor);
      served.push(...page.upserts);
    }
    return served;
  }

  it("serves again a product a route changed in place, and serves the products added", async () => {
    fx.stub.state.sync.pageSize = 2;
    const credential = fx.stub.control.issueDeviceCredential();
    fx.stub.control.addRoute({
      method: "POST",
      path: "/test/reprice",
      public: true,
      handler: (ctx) => {
        ctx.state.products.find((product) => product.id === "prod-1")!.price = 99.9;
        return json({});
      },
    });
    const repriced = await pullAll(credential, async () => {
      assert.equal((await fx.call("/test/reprice", { method: "POST" })).status, 200);
    });
    assert.equal(repriced.filter((product) => product.id === "prod-1").at(-1)?.price, 99.9);

    const template = fx.stub.state.products.find((product) => product.storeId === "store-1")!;
    const grown = await pullAll(fx.stub.control.issueDeviceCredential(), () => {
      fx.stub.state.products.push({ ...structuredClone(template), id: "added-1" }, { ...structuredClone(template), id: "added-2" });
    });
    assert.deepEqual(grown.map((product) => product.id).filter((id) => id.startsWith("added-")), ["added-1", "added-2"]);
  });
});
