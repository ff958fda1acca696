import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { HttpError, idempotent, json, type LoginResponse } from "../src/index.js";
import { ADMIN, MANAGER, useStub } from "./support.js";

describe("idempotency", () => {
  const fx = useStub();

  /** A POST route that counts its runs; `answer` decides what each run answers. */
  const addCountingRoute = (path: string, answer: (run: number) => unknown = (run) => json({ run }, 201)) => {
    let runs = 0;
    fx.stub.control.addRoute({
      method: "POST",
      path,
      handler: idempotent(async () => {
        runs += 1;
        const result = answer(runs);
        if (result instanceof HttpError) throw result;
        return result instanceof Promise ? await result : (result as ReturnType<typeof json>);
      }),
    });
    return () => runs;
  };

  const post = (session: LoginResponse, path: string, key: string | undefined, body: unknown = { total: 10 }) =>
    fx.callAs(session, path, {
      method: "POST",
      headers: { "Content-Type": "application/json", ...(key === undefined ? {} : { "Idempotency-Key": key }) },
      body: JSON.stringify(body),
    });

  it("replays the first answer for a repeated key and runs the handler once", async () => {
    const runs = addCountingRoute("/test/sales");
    const session = await fx.signIn(ADMIN);
    const first = await post(session, "/test/sales", "k-1");
    const again = await post(session, "/test/sales", "k-1");
    assert.equal(first.status, 201);
    assert.equal(again.status, 201);
    assert.deepEqual(await again.json(), await first.json());
    assert.equal(first.headers.get("idempotent-replayed"), null);
    assert.equal(again.headers.get("idempotent-replayed"), "true");
    assert.equal(runs(), 1);
  });

  it("runs again for a new key, without a key, and for the same key on another route", async () => {
    const sales = addCountingRoute("/test/sales");
    const other = addCountingRoute("/test/other");
    const session = await fx.signIn(ADMIN);
    await post(session, "/test/sales", "k-1");
    await post(session, "/test/sales", "k-2");
    await post(session, "/test/sales", undefined);
    await post(session, "/test/sales", undefined);
    await post(session, "/test/other", "k-1");
    assert.equal(sales(), 4);
    assert.equal(other(), 1);
  });

  it("refuses a reused key with another body with 422", async () => {
    addCountingRoute("/test/sales");
    const session = await fx.signIn(MANAGER);
    await post(session, "/test/sales", "k-1", { total: 10 });
    const res = await post(session, "/test/sales", "k-1", { total: 99 });
    assert.equal(res.status, 422);
    assert.deepEqual(await res.json(), { message: "Esta chave de idempotência já foi usada com outros dados." });
  });

  it("answers 409 while the first request with the key is still running", async () => {
    let release: () => void = () => {};
    let entered: () => void = () => {};
    const held = new Promise<void>((resolve) => (release = resolve));
    const inside = new Promise<void>((resolve) => (entered = resolve));
    addCountingRoute("/test/sales", async (run) => {
      entered();
      await held;
      return json({ run }, 201);
    });
    const session = await fx.signIn(ADMIN);
    const first = post(session, "/test/sales", "k-1");
    await inside;
    const second = await post(session, "/test/sales", "k-1");
    assert.equal(second.status, 409);
    release();
    assert.equal((await first).status, 201);
  });

  it("records refusals but not server failures, so a failed attempt can be retried with its key", async () => {
    const refused = addCountingRoute("/test/refused", () => new HttpError(409, "Estoque insuficiente."));
    const crashing = addCountingRoute("/test/crashing", (run) => (run === 1 ? new HttpError(500) : json({ run }, 201)));
    const session = await fx.signIn(ADMIN);
    for (let attempt = 0; attempt < 2; attempt += 1) {
      const res = await post(session, "/test/refused", "k-1");
      assert.equal(res.status, 409);
      assert.deepEqual(await res.json(), { message: "Estoque insuficiente." });
    }
    assert.equal(refused(), 1);
    assert.equal((await post(session, "/test/crashing", "k-1")).status, 500);
    assert.equal((await post(session, "/test/crashing", "k-1")).status, 201);
    assert.equal(crashing(), 2);
  });

  it("reset forgets the recorded keys", async () => {
    const runs = addCountingRoute("/test/sales");
    await post(await fx.signIn(ADMIN), "/test/sales", "k-1");
    fx.stub.control.reset();
    await post(await fx.signIn(ADMIN), "/test/sales", "k-1");
    assert.equal(runs(), 2);
  });
});
