// @vitest-environment jsdom
import { afterEach, describe, expect, test, vi } from "vitest";
import { platform } from "@/shared/platform";
import type { ShellWindow } from "@/shared/platform/bridge";
import { createFakeBridge } from "@/shared/platform/fake-bridge.testing";
import { fileNameFromContentDisposition } from "./content-disposition";
import { ApiError, apiErrorMessage, NetworkError } from "./errors";
import { apiPath, pathSegment } from "./path";
import { buildQuery } from "./query";
import { saveBlob } from "./save-blob";

describe("buildQuery", () => {
  test.each<[Record<string, Parameters<typeof buildQuery>[0][string]>, string]>([
    [{ q: "pão de sal", page: 2 }, "?q=p%C3%A3o%20de%20sal&page=2"],
    [{ a: null, b: undefined, c: "" }, "?c="],
    [{ active: true, archived: false }, "?active=true&archived=false"],
    [{ status: ["open", "late"] }, "?status=open%2Clate"],
    [{ "a&b": "x=y" }, "?a%26b=x%3Dy"],
    [{ a: null }, ""],
    [{}, ""],
  ])("%j → %j", (params, query) => {
    expect(buildQuery(params)).toBe(query);
  });
});

describe("apiErrorMessage", () => {
  const offline = new NetworkError(new TypeError("fetch failed"));
  test.each<[string, unknown, string, string]>([
    ["an ApiError's message", new ApiError(422, "Estoque insuficiente."), "Não foi possível salvar.", "Estoque insuficiente."],
    ["an ApiError without message", new ApiError(500, ""), "Não foi possível salvar.", "Não foi possível salvar."],
    ["offline, dropping the retry advice", offline, "Não foi possível salvar. Tente novamente.", "Não foi possível salvar. Sem conexão com o servidor."],
    ["offline, the other advice", offline, "Erro ao carregar as vendas. Tente de novo", "Erro ao carregar as vendas. Sem conexão com o servidor."],
    ["offline, no final period", offline, "Falha ao carregar", "Falha ao carregar. Sem conexão com o servidor."],
    ["offline, a question", offline, "Recarregar?", "Recarregar? Sem conexão com o servidor."],
    ["anything else", new Error("boom"), "Não foi possível salvar.", "Não foi possível salvar."],
    ["a string from the shell", "Command x not found", "Falhou.", "Falhou."],
  ])("%s", (_name, error, fallback, text) => {
    expect(apiErrorMessage(error, fallback)).toBe(text);
  });

  test("the error classes carry their names, status and cause", () => {
    const cause = new TypeError("fetch failed");
    expect(new NetworkError(cause)).toMatchObject({ name: "NetworkError", message: "Sem conexão com o servidor.", cause });
    expect(new ApiError(404, "Produto não encontrado.")).toMatchObject({ name: "ApiError", status: 404 });
  });
});

describe("file names of downloads", () => {
  test.each<[string | null, string | null]>([
    ["attachment; filename*=UTF-8''caf%C3%A9.pdf; filename=\"cafe.pdf\"", "café.pdf"],
    ["attachment; filename*=iso-8859-1'pt'caf%E9.pdf; filename=cafe.pdf", "cafe.pdf"],
    ['inline; filename=""', null],
    [null, null],
  ])("%j → %j", (header, name) => {
    expect(fileNameFromContentDisposition(header)).toBe(name);
  });
});

describe("ids in API paths", () => {
  test.each<[string | number, string]>([
    [42, "42"],
    ["ab-12", "ab-12"],
    ["../auth/logout", "..%2Fauth%2Flogout"],
    ["1?storeId=x", "1%3FstoreId%3Dx"],
    ["...", "..."],
  ])("pathSegment(%j) = %j", (id, segment) => {
    expect(pathSegment(id)).toBe(segment);
  });

  test("apiPath encodes each interpolated id and leaves the literal parts", () => {
    expect(apiPath`/customers/${"a/b"}/history?page=1`).toBe("/customers/a%2Fb/history?page=1");
    expect(apiPath`/health`).toBe("/health");
  });
});

describe("saveBlob", () => {
  const shell = window as unknown as ShellWindow;
  afterEach(() => {
    delete shell.__BALCORA_SHELL__;
    delete shell.__BALCORA__;
  });

  test("answers the platform's save: false when the dialog was cancelled", async () => {
    shell.__BALCORA_SHELL__ = true;
    shell.__BALCORA__ = createFakeBridge({ "plugin:dialog|save": () => null });
    await expect(saveBlob(new Blob(["x"]), "vendas.csv")).resolves.toBe(false);
  });

  test("hands the platform a name without control, bidirectional or separator characters", async () => {
    const saveFile = vi.spyOn(platform, "saveFile").mockResolvedValue(true);
    try {
      await saveBlob(new Blob(["x"]), "../nota\u0000\n\u202efdp.exe");
      expect(saveFile.mock.calls[0]?.[1]).toBe("..notafdp.exe");
    } finally {
      saveFile.mockRestore();
    }
  });
});
