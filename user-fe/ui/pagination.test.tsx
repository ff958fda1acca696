// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { pageWindow, type PageSlot } from "./page-window";
import { Pagination } from "./pagination";

afterEach(cleanup);

const gap = "gap" as const;

describe("pageWindow", () => {
  test.each<[number, number, PageSlot[]]>([
    [10, 20, [1, gap, 9, 10, 11, gap, 20]],
    [1, 20, [1, 2, gap, 20]],
    [3, 20, [1, 2, 3, 4, gap, 20]],
    [4, 20, [1, gap, 3, 4, 5, gap, 20]],
    [18, 20, [1, gap, 17, 18, 19, 20]],
    [20, 20, [1, gap, 19, 20]],
    [4, 7, [1, 2, 3, 4, 5, 6, 7]],
    [1, 1, [1]],
  ])("page %d of %d", (current, pages, slots) => {
    expect(pageWindow(current, pages)).toEqual(slots);
  });
});

describe("Pagination", () => {
  test("200 rows, 10 a page, on page 10", () => {
    render(<Pagination current={10} total={200} perPage={10} onPageChange={() => {}} />);
    expect(screen.getByText("Mostrando 91–100 de 200")).toBeTruthy();
    const labels = screen.getAllByRole("button").map((button) => button.textContent);
    expect(labels).toEqual(["", "1", "9", "10", "11", "20", ""]);
    expect(screen.getByRole("button", { name: "Página 10" }).getAttribute("aria-current")).toBe("page");
    expect(screen.getAllByText("…")).toHaveLength(2);
  });

  test("the last page shows the short range and disables next; nothing for no rows", () => {
    const { rerender, container } = render(<Pagination current={3} total={25} perPage={10} onPageChange={() => {}} />);
    expect(screen.getByText("Mostrando 21–25 de 25")).toBeTruthy();
    expect(screen.getByRole<HTMLButtonElement>("button", { name: "Próxima página" }).disabled).toBe(true);
    expect(screen.getByRole<HTMLButtonElement>("button", { name: "Página anterior" }).disabled).toBe(false);
    rerender(<Pagination current={1} total={0} perPage={10} onPageChange={() => {}} />);
    expect(container.innerHTML).toBe("");
  });
});
