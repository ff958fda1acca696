// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { renderHook } from "@testing-library/react";
import { ApiError, NetworkError } from "./errors";
import { failureText, KEY_USED_WITH_OTHER_DATA, saysKeyHoldsOtherData } from "./submission-key";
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

  it.each<[string, unknown, boolean]>([
    ["after a lost answer a corrected submission keeps the key", new NetworkError(new Error("timeout")), true],
    ["after a server failure too", new ApiError(502, "Bad Gateway"), true],
    ["after a refusal it gets a new one", new ApiError(422, "Mês fechado."), false],
  ])("held until settled: %s", (_name, failure, kept) => {
    const { result } = renderHook(() => useSubmissionKey(undefined, { holdUntilSettled: true }));
    const first = result.current.keyFor({ amount: 50 });
    result.current.settle(failure);
    expect(result.current.keyFor({ amount: 60 }) === first).toBe(kept);
  });

  it("held until settled: the server saying the key holds other data lets it go, and a key is held for its subject only", () => {
    const subjectOf = (body: unknown) => (body as { id: string }).id;
    const { result } = renderHook(() => useSubmissionKey(undefined, { holdUntilSettled: true, subjectOf }));
    const first = result.current.keyFor({ id: "i1", amount: 50 });
    result.current.settle(new NetworkError(new Error("timeout")));
    expect(result.current.keyFor({ id: "i2", amount: 50 })).not.toBe(first);
    const second = result.current.keyFor({ id: "i2", amount: 50 });
    result.current.settle(new NetworkError(new Error("timeout")));
    expect(result.current.keyFor({ id: "i2", amount: 70 })).toBe(second);
    result.current.settle(new ApiError(422, KEY_USED_WITH_OTHER_DATA));
    expect(saysKeyHoldsOtherData(new ApiError(422, KEY_USED_WITH_OTHER_DATA))).toBe(true);
    expect(result.current.keyFor({ id: "i2", amount: 70 })).not.toBe(second);
  });

  it("tells an offline refusal in its own words and anything else with the fallback", () => {
    expect([failureText(new Error("O operador desta venda é de outra loja."), "Erro"), failureText("?", "Erro"), failureText(new ApiError(403, "Você não tem permissão para esta ação."), "Erro")]).toEqual([
      "O operador desta venda é de outra loja.",
      "Erro",
      "Você não tem permissão para esta ação.",
    ]);
  });
});
