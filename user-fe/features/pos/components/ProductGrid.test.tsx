// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { product } from "../fixtures.testing";
import { ProductGrid } from "./ProductGrid";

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
});
