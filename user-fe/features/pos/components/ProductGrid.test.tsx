// @vitest-environment jsdom
import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { product } from "../fixtures.testing";
import { FIRST_SCREENFUL } from "../hooks/useFirstScreenful";
import { HOLDING_CLASS, ProductGrid } from "./ProductGrid";

afterEach(cleanup);

const products = (prefix: string, length: number) =>
  Array.from({ length }, (_, index) => product({ id: `${prefix}-${index}`, name: `${prefix} ${index}` }));

describe("ProductGrid", () => {
  test("a new answer reuses the tiles on screen, showing and picking the new products", () => {
    const onPick = vi.fn();
    const { rerender } = render(<ProductGrid products={products("Cabo", 3)} failed={false} loaded searching onPick={onPick} />);
    const before = screen.getAllByRole("button");

    rerender(<ProductGrid products={products("Fita", 2)} failed={false} loaded searching onPick={onPick} />);
    const after = screen.getAllByRole("button");
    expect(after.map((tile) => tile.textContent)).toEqual([expect.stringContaining("Fita 0"), expect.stringContaining("Fita 1")]);
    expect(after[0]).toBe(before[0]);
    expect(after[1]).toBe(before[1]);

    after[1]!.click();
    expect(onPick).toHaveBeenCalledWith(expect.objectContaining({ id: "Fita-1" }));
  });

  test("an empty grid says nothing was found only once an answer came, and that it failed only when it did", () => {
    const cases: Array<[string, { loaded: boolean; failed: boolean }, string]> = [
      ["before the first answer", { loaded: false, failed: false }, "Carregando..."],
      ["an empty answer", { loaded: true, failed: false }, "Nenhum produto encontrado"],
      ["a failed load", { loaded: true, failed: true }, "Não foi possível carregar os produtos. Recarregue a página."],
    ];
    for (const [name, state, shown] of cases) {
      const { container, unmount } = render(<ProductGrid products={[]} {...state} searching={false} onPick={() => {}} />);
      expect(container.textContent, name).toContain(shown);
      if (shown !== "Nenhum produto encontrado") expect(container.textContent, name).not.toContain("Nenhum produto encontrado");
      unmount();
    }
  });

  test("a long answer after a long one keeps the tiles below the first screenful, hidden until they show the new products", async () => {
    const long = FIRST_SCREENFUL + 12;
    const { rerender } = render(<ProductGrid products={products("Cabo", long)} failed={false} loaded searching onPick={vi.fn()} />);
    await waitFor(() => expect(screen.getAllByRole("button")).toHaveLength(long));
    const before = screen.getAllByRole("button");

    act(() => rerender(<ProductGrid products={products("Fita", long)} failed={false} loaded searching onPick={vi.fn()} />));
    await waitFor(() => expect(screen.getAllByRole("button").map((tile) => tile.textContent)).toEqual(products("Fita", long).map((p) => expect.stringContaining(p.name + "R$"))));
    const after = screen.getAllByRole("button");
    after.forEach((tile, place) => expect(tile, String(place)).toBe(before[place]));
    expect(after[0]!.parentElement!.className).not.toContain(HOLDING_CLASS);
    // The class that hides the held places must start right after the first screenful.
    expect(HOLDING_CLASS).toContain(`nth-child(n+${FIRST_SCREENFUL + 1})`);
  });
});
