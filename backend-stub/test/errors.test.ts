import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { runInNewContext } from "node:vm";
import { HttpError, json, noContent } from "../src/index.js";
import { ADMIN, rawRequest, useStub } from "./support.js";

describe("answers and error bodies", () => {
  const fx = useStub();

  it("an HttpError leaves as {message} with its status; a default text when none is given", async () => {
    const cases: Array<[status: number, message: string | undefined, expected: string]> = [
      [400, "CPF inválido.", "CPF inválido."],
      [401, undefined, "Sessão expirada. Entre novamente."],
      [403, undefined, "Você não tem permissão para esta ação."],
      [404, "Produto não encontrado.", "Produto não encontrado."],
      [409, undefined, "Conflito com o estado atual do registro."],
      [422, undefined, "Dados inválidos."],
      [500, undefined, "Erro interno do servidor."],
    ];
    const session = await fx.signIn(ADMIN);
    for (const [status, message, expected] of cases) {
      fx.stub.control.addRoute({ method: "GET", path: "/test/fail", handler: () => { throw new HttpError(status, message); } });
      const res = await fx.callAs(session, "/test/fail");
      assert.equal(res.status, status);
      assert.match(res.headers.get("content-type") ?? "", /^application\/json/);
      assert.deepEqual(await res.json(), { message: expected });
    }
  });

  it("extra fields of an HttpError travel beside the message", async () => {
    fx.stub.control.addRoute({
      method: "POST",
      path: "/test/validate",
      handler: () => { throw new HttpError(422, "Confira os campos.", { errors: { name: "Obrigatório." } }); },
    });
    const res = await fx.callAs(await fx.signIn(ADMIN), "/test/validate", { method: "POST" });
    assert.deepEqual(await res.json(), { errors: { name: "Obrigatório." }, message: "Confira os campos." });
  });

  it("a crash in a handler is a 500 with the generic text, not the error's own", async () => {
    fx.stub.control.addRoute({ method: "GET", path: "/test/crash", handler: () => { throw new Error("segredo interno"); } });
    const res = await fx.callAs(await fx.signIn(ADMIN), "/test/crash");
    assert.equal(res.status, 500);
    assert.deepEqual(await res.json(), { message: "Erro interno do servidor." });
  });

  it("refuses a body that is not valid JSON with 400", async () => {
    fx.stub.control.addRoute({ method: "POST", path: "/test/echo", handler: (ctx) => json(ctx.body) });
    const session = await fx.signIn(ADMIN);
    const post = (body: string) => fx.callAs(session, "/test/echo", { method: "POST", headers: { "Content-Type": "application/json" }, body });
    assert.deepEqual(await (await post('{"a":1}')).json(), { a: 1 });
    const bad = await post("{a:");
    assert.equal(bad.status, 400);
    assert.deepEqual(await bad.json(), { message: "Corpo da requisição não é um JSON válido." });
  });

  it("a 204 carries no body and no Content-Type", async () => {
    fx.stub.control.addRoute({ method: "DELETE", path: "/test/thing/:id", handler: () => noContent() });
    const session = await fx.signIn(ADMIN);
    const res = await rawRequest(`${fx.stub.url}/test/thing/7?storeId=store-1`, {
      method: "DELETE",
      headers: { Authorization: `Bearer ${session.token}` },
    });
    assert.equal(res.status, 204);
    assert.equal(res.body.length, 0);
    assert.equal(res.headers["content-type"], undefined);
  });

  it("sends typed arrays and ArrayBuffers as bytes, also from another realm (a jsdom test)", async () => {
    const bodies: Array<[name: string, body: unknown]> = [
      ["Buffer", Buffer.from("hi")],
      ["Uint8Array of another realm", runInNewContext("new Uint8Array([104, 105])")],
      ["ArrayBuffer of another realm", runInNewContext("new Uint8Array([104, 105]).buffer")],
    ];
    for (const [name, body] of bodies) {
      fx.stub.control.addRoute({ method: "GET", path: "/test/bytes", public: true, handler: () => ({ status: 200, body }) });
      const res = await fx.call("/test/bytes");
      assert.equal(res.headers.get("content-type"), "application/octet-stream", name);
      assert.equal(await res.text(), "hi", name);
    }
  });

  it("an unknown path is 404 and a known path with another method is 405 with Allow", async () => {
    const missing = await fx.call("/nothing/here");
    assert.equal(missing.status, 404);
    assert.deepEqual(await missing.json(), { message: "Rota não encontrada." });
    const wrong = await fx.call("/health", { method: "POST" });
    assert.equal(wrong.status, 405);
    assert.equal(wrong.headers.get("allow"), "GET, OPTIONS");
    assert.deepEqual(await wrong.json(), { message: "Método não permitido." });
  });
});
