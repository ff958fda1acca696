// @vitest-environment jsdom
import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { useFirstScreenful } from "./useFirstScreenful";

afterEach(cleanup);

const list = (prefix: string, length: number) => Array.from({ length }, (_, index) => prefix + index);

// Records what each commit showed, so the first commit of a list can be checked on its own.
const commits: number[] = [];
function Shown({ items }: { items: string[] }) {
  const { shown } = useFirstScreenful(items, 3);
  commits.push(shown.length);
  return <p>{shown.join(",")}</p>;
}

describe("useFirstScreenful", () => {
  test("a long list commits its first screenful first, then the whole list; a new list starts over", async () => {
    commits.length = 0;
    const { rerender } = render(<Shown items={list("a", 5)} />);
    expect(commits[0]).toBe(3);
    await waitFor(() => expect(screen.getByText("a0,a1,a2,a3,a4")).toBeTruthy());

    commits.length = 0;
    act(() => rerender(<Shown items={list("b", 6)} />));
    expect(commits[0]).toBe(3);
    await waitFor(() => expect(screen.getByText(list("b", 6).join(","))).toBeTruthy());
  });

  test("a list within the first screenful shows whole at once", () => {
    commits.length = 0;
    render(<Shown items={list("c", 3)} />);
    expect(commits).toEqual([3]);
    expect(screen.getByText("c0,c1,c2")).toBeTruthy();
  });
});
