// @vitest-environment jsdom
// The client against the stand-in back-end over loopback HTTP, as a page of the shell's origin.
import { afterAll, beforeAll, beforeEach, describe, expect, test, vi } from "vitest";
import { attachmentDisposition, defaultMessage, SHELL_ORIGIN } from "../../../backend-stub/test/interface-entry";
import { resetBetweenTests, startApiFixture, type ApiFixture } from "./stub-fixture.testing";
import { WAIT } from "@/shared/wait-limit.testing";

let f: ApiFixture;

beforeAll(async () => {
  f = await startApiFixture();
});
afterAll(() => f.close());
beforeEach(() => resetBetweenTests(f));

describe("URL and storeId", () => {
  test.each<[string, string, unknown, string]>([
    ["a path without a query", "/test/echo", { storeId: "store-1" }, "storeId=store-1"],
    ["a path with a query", "/test/echo?page=2&perPage=10", { storeId: "store-1" }, "page=2&perPage=10&storeId=store-1"],
    ["a store id that needs encoding", "/test/echo", { storeId: "loja 1&x=2" }, "storeId=loja%201%26x%3D2"],
    ["a user without a store", "/test/echo", { id: "u" }, ""],
  ])("%s", async (_name, path, user, search) => {
    await f.signIn();
    localStorage.setItem("erp_user", JSON.stringify(user));
    await f.api.apiJson(path).catch(() => {});
    expect(f.requestsTo("/test/echo").map((r) => r.search)).toEqual([search]);
  });

  test("a broken user record adds no store", async () => {
    await f.signIn();
    localStorage.setItem("erp_user", "{not json");
    await expect(f.api.apiJson("/test/echo")).rejects.toMatchObject({ status: 400 });
    expect(f.requestsTo("/test/echo")[0].search).toBe("");
  });

  test("the query built by buildQuery reaches the server as meant", async () => {
    await f.signIn();
    const query = f.api.buildQuery({ q: "pão de sal", tags: ["a", "b"], page: 1, none: null, missing: undefined });
    await expect(f.api.apiJson("/test/echo" + query)).resolves.toEqual({ storeId: "store-1", user: "admin@loja.test" });
    expect(f.requestsTo("/test/echo")[0].query).toEqual({ q: "pão de sal", tags: "a,b", page: "1", storeId: "store-1" });
  });
});

describe("headers", () => {
  test("a signed-in call carries the bearer token and JSON content type", async () => {
    const { token } = await f.signIn();
    await f.api.apiJson("/test/echo");
    expect(f.requestsTo("/test/echo")[0].headers).toMatchObject({
      authorization: "Bearer " + token,
      "content-type": "application/json",
    });
  });

  test("the caller's headers win", async () => {
    await f.signIn();
    await f.api.apiJson("/test/upload", { method: "POST", body: "a;b", headers: { "Content-Type": "text/csv" } });
    expect(f.requestsTo("/test/upload")[0].headers["content-type"]).toBe("text/csv");
  });

  test("a multipart body keeps the content type the browser writes, with its boundary", async () => {
    await f.signIn();
    const form = new FormData();
    form.append("file", new Blob(["<nfe/>"], { type: "text/xml" }), "nota.xml");
    await f.api.apiJson("/test/upload", { method: "POST", body: form });
    const [upload] = f.requestsTo("/test/upload");
    expect(upload.headers["content-type"]).toMatch(/^multipart\/form-data; boundary=/);
    expect(String(upload.body)).toContain("<nfe/>");
  });

  test("a public call goes without bearer token and storeId while signed in", async () => {
    await f.signIn();
    await expect(f.api.apiJson("/test/public", {}, { publicEndpoint: true })).resolves.toEqual({ ok: true });
    const [call] = f.requestsTo("/test/public");
    expect(call.headers.authorization).toBeUndefined();
    expect(call.search).toBe("");
  });
});

describe("ids from the page's address", () => {
  test.each(["../auth/logout", "1?storeId=outra-loja", "a/b#c", "%2e%2e"])(
    "%j stays one segment of the path it was meant for",
    async (id) => {
      await f.signIn();
      await expect(f.api.apiJson(f.api.apiPath`/test/items/${id}`)).resolves.toEqual({ id });
      const [call] = f.stub.control.requests().filter((r) => r.method === "GET");
      expect(call.path).toBe("/test/items/" + encodeURIComponent(id));
      expect(call.query).toEqual({ storeId: "store-1" });
    },
  );

  test.each(["", ".", ".."])("%j is refused before any request", (id) => {
    // "/test/items/.." would reach "/test" itself.
    expect(() => f.api.apiPath`/test/items/${id}`).toThrow(TypeError);
  });
});

describe("answers", () => {
  test.each<[string, number, unknown, string]>([
    ["a message", 422, { message: "Estoque insuficiente." }, "Estoque insuficiente."],
    ["an error field only", 400, { error: "Bad Request" }, "Bad Request"],
    ["an empty message beside an error", 409, { message: "", error: "Conflito" }, "Conflito"],
    ["a non-JSON 500", 500, "<html><body>Internal Server Error</body></html>", "Request failed: 500"],
    ["no body", 502, null, "Request failed: 502"],
    ["the server's own text", 403, undefined, defaultMessage(403)],
  ])("an error with %s", async (_name, status, body, message) => {
    await f.signIn();
    f.stub.control.failNext("/test/echo", status, body);
    const failure = f.api.apiJson("/test/echo");
    await expect(failure).rejects.toBeInstanceOf(f.api.ApiError);
    await expect(failure).rejects.toMatchObject({ name: "ApiError", status, message });
  });

  test("204 gives nothing and reads no body", async () => {
    await f.signIn();
    await expect(f.api.apiJson("/test/items/7", { method: "DELETE" })).resolves.toBeUndefined();
    await expect(f.api.apiText("/test/items/7", { method: "DELETE" })).resolves.toBe("");
  });
});

describe("downloads through CORS", () => {
  const forms: [string, string | null, string | null][] = [
    ["both forms", attachmentDisposition("relatório de março.csv"), "relatório de março.csv"],
    ["the UTF-8 form alone, any case", "attachment; FILENAME*=utf-8''nota%20fiscal%20n%C2%BA%2012.xml", "nota fiscal nº 12.xml"],
    ["the plain form", 'attachment; filename="vendas.csv"', "vendas.csv"],
    ["the plain form unquoted", "attachment; filename=estoque.xlsx; size=10", "estoque.xlsx"],
    ["an undecodable UTF-8 form", "attachment; filename=\"relatorio.pdf\"; filename*=UTF-8''relat%F3rio.pdf", "relatorio.pdf"],
    ["no name", "attachment", null],
    ["no header", null, null],
  ];
  const origins = [SHELL_ORIGIN, "http://localhost:3085"];

  test.each(origins.flatMap((origin) => forms.map(([name, header, file]) => [origin, name, header, file] as const)))(
    "from %s, %s",
    async (origin, _name, header, filename) => {
      f.useOrigin(origin);
      await f.signIn();
      const query = header === null ? "" : f.api.buildQuery({ disposition: header });
      const download = await f.api.apiBlob("/test/file" + query);
      expect(download.filename).toBe(filename);
      expect(await download.blob.text()).toBe("a;b\r\n1;2\r\n");
    },
  );

  test("a page of a foreign origin gets no answer (the browser refuses it)", async () => {
    f.useOrigin("https://outro-site.example");
    await f.signIn();
    await expect(f.api.apiBlob("/test/file")).rejects.toBeInstanceOf(f.api.NetworkError);
  });
});

describe("connectivity", () => {
  test("any answer marks online, a transport failure offline, and the probe brings it back", async () => {
    await f.signIn();
    f.connectivity.markOffline();
    f.stub.control.failNext("/test/echo", 500);
    await expect(f.api.apiJson("/test/echo")).rejects.toMatchObject({ status: 500 });
    expect(f.connectivity.getConnectivity()).toEqual({ online: true, reason: null });

    f.stub.control.stopResponding();
    const failure = f.api.apiJson("/test/echo");
    await expect(failure).rejects.toBeInstanceOf(f.api.NetworkError);
    await expect(failure).rejects.toMatchObject({ name: "NetworkError", message: "Sem conexão com o servidor." });
    expect(f.connectivity.getConnectivity()).toEqual({ online: false, reason: "server" });

    f.stub.control.resume();
    f.connectivity.probeNow();
    await vi.waitFor(() => expect(f.connectivity.getConnectivity().online).toBe(true), WAIT);
    expect(f.stub.control.requestCount("/health", "GET")).toBe(1);
  });

  test.each([
    ["online", () => {}, { online: true, reason: null }],
    ["offline", () => f.connectivity.markOffline(), { online: false, reason: "server" }],
  ])("an aborted call leaves the state %s", async (_name, setUp, state) => {
    await f.signIn();
    setUp();
    f.stub.control.setDelay("/test/echo", 5000);
    const controller = new AbortController();
    const call = f.api.apiJson("/test/echo", { signal: controller.signal });
    await vi.waitFor(() => expect(f.requestsTo("/test/echo")).toHaveLength(1), WAIT);
    controller.abort();
    await expect(call).rejects.toMatchObject({ name: "AbortError" });
    expect(f.connectivity.getConnectivity()).toEqual(state);
  });
});
