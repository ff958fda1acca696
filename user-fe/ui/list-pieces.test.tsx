// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, test, vi } from "vitest";
import { LinesTable } from "./lines-table";
import { ListSearchInput } from "./list-search-input";

afterEach(cleanup);

describe("list pieces", () => {
  test.each([
    ["no lines: the sentence, no table", [], "Nenhum item.", null],
    ["lines: the table with its head and rows", ["Tela"], null, "Tela"],
  ])("%s", (_name, lines, sentence, cell) => {
    render(
      <LinesTable empty={lines.length === 0} emptyMessage="Nenhum item." head={<tr><th>Item</th></tr>}>
        {lines.map((line) => (
          <tr key={line}>
            <td>{line}</td>
          </tr>
        ))}
      </LinesTable>,
    );
    expect(screen.queryByText("Nenhum item.")?.textContent ?? null).toBe(sentence);
    expect(screen.queryByRole("table") !== null).toBe(cell !== null);
    if (cell) expect(screen.getByRole("cell").textContent).toBe(cell);
  });

  test("the search box starts from the address, keeps what is typed and reports every change", async () => {
    const onSearch = vi.fn();
    render(<ListSearchInput placeholder="Buscar produto" initialValue="cab" onSearch={onSearch} />);
    const box = screen.getByRole("searchbox", { name: "Buscar produto" }) as HTMLInputElement;
    expect(box.value).toBe("cab");
    await userEvent.type(box, "o");
    expect([box.value, onSearch.mock.calls.at(-1)?.[0]]).toEqual(["cabo", "cabo"]);
  });
});
