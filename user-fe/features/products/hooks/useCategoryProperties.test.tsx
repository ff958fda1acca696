// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { ProductAttribute } from "@/shared/records";
import { useCategoryProperties, type ApplicableLoader } from "./useCategoryProperties";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const attribute = (id: string): ProductAttribute => ({ id, name: id, type: "text", scope: "category", categoryName: id, required: false });

function pendingLoader() {
  const answers = new Map<string, { resolve: (list: ProductAttribute[]) => void; reject: (error: Error) => void }>();
  const load = vi.fn<ApplicableLoader>((category) => new Promise((resolve, reject) => answers.set(category, { resolve, reject })));
  return { load, answer: (category: string) => answers.get(category)! };
}

describe("useCategoryProperties", () => {
  it("keeps only the latest category's answer, even when an older one arrives last", async () => {
    const { load, answer } = pendingLoader();
    const { result, rerender } = renderHook(({ category }) => useCategoryProperties(category, {}, load), { initialProps: { category: "Celulares" } });
    rerender({ category: "Capas" });
    await act(async () => answer("Capas").resolve([attribute("capa-cor")]));
    await act(async () => answer("Celulares").resolve([attribute("imei")]));
    expect(result.current.attributes.map((entry) => entry.id)).toEqual(["capa-cor"]);
  });

  it("keeps the saved values for the opening category, clears them on a change and back", async () => {
    const { load, answer } = pendingLoader();
    const { result, rerender } = renderHook(({ category }) => useCategoryProperties(category, { voltagem: "220" }, load), {
      initialProps: { category: "Eletro" },
    });
    await act(async () => answer("Eletro").resolve([attribute("voltagem")]));
    expect(result.current.values).toEqual({ voltagem: "220" });

    rerender({ category: "Outra" });
    await act(async () => answer("Outra").resolve([]));
    rerender({ category: "Eletro" });
    await act(async () => answer("Eletro").resolve([attribute("voltagem")]));
    expect(result.current.attributes.map((entry) => entry.id)).toEqual(["voltagem"]);
    expect(result.current.values).toEqual({});
  });

  it("a failed load leaves the previous list; an empty category empties it without a call", async () => {
    const { load, answer } = pendingLoader();
    const { result, rerender } = renderHook(({ category }) => useCategoryProperties(category, {}, load), { initialProps: { category: "A" } });
    await act(async () => answer("A").resolve([attribute("a")]));
    rerender({ category: "B" });
    await act(async () => answer("B").reject(new Error("offline")));
    expect(result.current.attributes.map((entry) => entry.id)).toEqual(["a"]);
    rerender({ category: "" });
    expect(result.current.attributes).toEqual([]);
    expect(load).toHaveBeenCalledTimes(2);
  });
});
