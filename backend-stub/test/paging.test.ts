import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { json, paginate } from "../src/index.js";
import { ADMIN, useStub } from "./support.js";

describe("page / perPage lists", () => {
  const fx = useStub();
  const items = Array.from({ length: 130 }, (_, index) => index + 1);

  const list = async (query: string) => {
    fx.stub.control.addRoute({ method: "GET", path: "/test/numbers", handler: (ctx) => json(paginate(items, ctx.query)) });
    return fx.callAs(await fx.signIn(ADMIN), "/test/numbers" + query);
  };

  it("answers {data, total} for the asked page", async () => {
    const cases: Array<[query: string, first: number | undefined, length: number]> = [
      ["", 1, 20],
      ["?page=2&perPage=50", 51, 50],
      ["?page=3&perPage=50", 101, 30],
      ["?page=9&perPage=50", undefined, 0],
      ["?perPage=500", 1, 100],
    ];
    for (const [query, first, length] of cases) {
      const res = await list(query);
      assert.equal(res.status, 200, query);
      const body = (await res.json()) as { data: number[]; total: number };
      assert.deepEqual(Object.keys(body).sort(), ["data", "total"], query);
      assert.equal(body.total, 130, query);
      assert.equal(body.data.length, length, query);
      assert.equal(body.data[0], first, query);
    }
  });

  it("refuses a page or perPage that is not a whole number from 1 with 400", async () => {
    for (const query of ["?page=0", "?page=-1", "?page=abc", "?perPage=0", "?perPage=2.5"]) {
      const res = await list(query);
      assert.equal(res.status, 400, query);
      const body = (await res.json()) as { message: string };
      assert.match(body.message, /^Parâmetro (page|perPage) inválido/, query);
    }
  });
});
