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
    const { rerender } = render(<ProductGrid products={products("Cabo", 3)} failed={false} searching onPick={onPick} />);
    const before = screen.getAllByRole("button");

    rerender(<ProductGrid products={products("Fita", 2)} failed={false} searching onPick={onPick} />);
    const after = screen.getAllByRole("button");
    expect(after.map((tile) => tile.textContent)).toEqual([expect.stringContaining("Fita 0"), expect.stringContaining("Fita 1")]);
    expect(after[0]).toBe(before[0]);
    expect(after[1]).toBe(before[1]);

    after[1]!.click();
    expect(onPick).toHaveBeenCalledWith(expect.objectContaining({ id: "Fita-1" }));
  });

  test("a long answer after a long one keeps the tiles below the first screenful, hidden until they show the new products", async () => {
    const long = FIRST_SCREENFUL + 12;
    const { rerender } = render(<ProductGrid products={products("Cabo", long)} failed={false} searching onPick={vi.fn()} />);
    await waitFor(() => expect(screen.getAllByRole("button")).toHaveLength(long));
    const before = screen.getAllByRole("button");

    act(() => rerender(<ProductGrid products={products("Fita", long)} failed={false} searching onPick={vi.fn()} />));
    await waitFor(() => expect(screen.getAllByRole("button").map((tile) => tile.textContent)).toEqual(products("Fita", long).map((p) => expect.stringContaining(p.name + "R$"))));
    const after = screen.getAllByRole("button");
    after.forEach((tile, place) => expect(tile, String(place)).toBe(before[place]));
    expect(after[0]!.parentElement!.className).not.toContain(HOLDING_CLASS);
    // The class that hides the held places must start right after the first screenful.
    expect(HOLDING_CLASS).toContain(`nth-child(n+${FIRST_SCREENFUL + 1})`);
  });
});
