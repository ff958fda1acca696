// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { renderHook } from "@testing-library/react";
import { ApiError, NetworkError } from "./errors";
import { failureText } from "./submission-key";
import { useSubmissionKey } from "./use-submission-key";

describe("the idempotency key of a submission", () => {
  it.each<[string, unknown, boolean]>([
    ["a lost answer keeps the key for the retry", new NetworkError(new Error("timeout")), true],
    ["a server failure keeps it", new ApiError(502, "Bad Gateway"), true],
    ["the first try still running (409) keeps it", new ApiError(409, "em andamento"), true],
    ["a refusal starts over with a new key", new ApiError(422, "Custo não pode ser negativo."), false],
  ])("%s", (_name, failure, kept) => {
    const { result } = renderHook(() => useSubmissionKey());
    const first = result.current.keyFor({ items: [1] });
    result.current.settle(failure);
    expect(result.current.keyFor({ items: [1] }) === first).toBe(kept);
  });

  it("a booked write lets its key go, so the same request made again is a new write", () => {
    const { result } = renderHook(() => useSubmissionKey());
    const first = result.current.keyFor({ items: [1] });
    result.current.forget();
    expect(result.current.keyFor({ items: [1] })).not.toBe(first);
  });

  it("a changed submission gets a new key", () => {
    const { result } = renderHook(() => useSubmissionKey());
    const first = result.current.keyFor({ items: [1] });
    expect(result.current.keyFor({ items: [2] })).not.toBe(first);
  });

  it("tells an offline refusal in its own words and anything else with the fallback", () => {
    expect([failureText(new Error("O operador desta venda é de outra loja."), "Erro"), failureText("?", "Erro"), failureText(new ApiError(403, "Você não tem permissão para esta ação."), "Erro")]).toEqual([
      "O operador desta venda é de outra loja.",
      "Erro",
      "Você não tem permissão para esta ação.",
    ]);
  });
});
