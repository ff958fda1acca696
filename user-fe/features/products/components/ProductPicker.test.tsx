// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Product } from "@/shared/records";
import { PICKER_DEBOUNCE_MS, ProductPicker, type ProductSearch } from "./ProductPicker";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const product = (id: string, name: string, over: Partial<Product> = {}): Product =>
  ({ id, name, sku: id.toUpperCase(), trackingType: "aggregate", type: "product", cost: 7.5, ...over }) as Product;

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((done) => (resolve = done));
  return { promise, resolve };
}

const input = () => screen.getByRole("combobox");
const type = (text: string) => fireEvent.change(input(), { target: { value: text } });
const wait = (ms: number) => act(async () => void vi.advanceTimersByTime(ms));
const settle = () => act(async () => {});

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("ProductPicker search", () => {
  it.each([["one character", "c"], ["blanks", "   "], ["one character among blanks", "  c "]])("%s sends nothing", async (_name, text) => {
    const search = vi.fn<ProductSearch>(async () => []);
    render(<ProductPicker onPick={() => {}} search={search} />);
    type(text);
    await wait(PICKER_DEBOUNCE_MS * 2);
    expect(search).not.toHaveBeenCalled();
    expect(screen.queryByRole("listbox")).toBeNull();
  });

  it("typing fast sends one search of the trimmed text, 250 ms after the last change", async () => {
    const search = vi.fn<ProductSearch>(async () => [product("p1", "Café")]);
    render(<ProductPicker onPick={() => {}} search={search} />);
    for (const text of ["ca", "caf", " café "]) {
      type(text);
      await wait(PICKER_DEBOUNCE_MS - 1);
    }
    expect(search).not.toHaveBeenCalled();
    await wait(1);
    expect(search.mock.calls).toEqual([["café", 8]]);
  });

  it("a slow answer to an older text never replaces the newer results", async () => {
    const older = deferred<Product[]>();
    const newer = deferred<Product[]>();
    const search = vi.fn<ProductSearch>().mockReturnValueOnce(older.promise).mockReturnValueOnce(newer.promise);
    render(<ProductPicker onPick={() => {}} search={search} />);
    type("caf");
    await wait(PICKER_DEBOUNCE_MS);
    expect(screen.getByText("Buscando...")).toBeTruthy();
    type("açúcar");
    await wait(PICKER_DEBOUNCE_MS);
    await act(async () => newer.resolve([product("p2", "Açúcar")]));
    await act(async () => older.resolve([product("p1", "Café")]));
    expect(screen.getAllByRole("option").map((row) => row.textContent)).toEqual(["Açúcar — SKU: P2"]);
  });

  it("an empty answer says so", async () => {
    render(<ProductPicker onPick={() => {}} search={async () => []} />);
    type("xyz");
    await wait(PICKER_DEBOUNCE_MS);
    await settle();
    expect(screen.getByText("Nenhum produto ativo encontrado.")).toBeTruthy();
  });
});

describe("ProductPicker keys and picking", () => {
  async function renderWithResults(props: Partial<Parameters<typeof ProductPicker>[0]> = {}) {
    const onPick = vi.fn();
    const onSubmit = vi.fn((event: { preventDefault(): void }) => event.preventDefault());
    const results = [product("p1", "Café"), product("p2", "Cafeteira", { trackingType: "serialized" })];
    render(
      <form onSubmit={onSubmit}>
        <ProductPicker onPick={onPick} search={async () => results} {...props} />
        <button type="submit">Salvar</button>
      </form>,
    );
    type("caf");
    await wait(PICKER_DEBOUNCE_MS);
    await settle();
    return { onPick, onSubmit };
  }

  it("Enter with nothing highlighted picks nothing and does not submit the host form", async () => {
    const { onPick, onSubmit } = await renderWithResults();
    fireEvent.keyDown(input(), { key: "Enter" });
    expect(onPick).not.toHaveBeenCalled();
    expect(onSubmit).not.toHaveBeenCalled();
    expect(screen.getAllByRole("option")).toHaveLength(2);
  });

  it("Down, Down, Down stops at the last row; Enter picks it and clears the search", async () => {
    const { onPick, onSubmit } = await renderWithResults();
    for (let n = 0; n < 3; n += 1) fireEvent.keyDown(input(), { key: "ArrowDown" });
    fireEvent.keyDown(input(), { key: "Enter" });
    expect(onPick).toHaveBeenCalledWith(expect.objectContaining({ id: "p2" }));
    expect(onSubmit).not.toHaveBeenCalled();
    expect((input() as HTMLInputElement).value).toBe("");
    expect(screen.queryByRole("listbox")).toBeNull();
  });

  it("an excluded product shows 'já adicionado' and cannot be picked", async () => {
    const { onPick } = await renderWithResults({ excludeIds: ["p1"] });
    expect(screen.getAllByRole("option")[0]!.textContent).toBe("Café — SKU: P1já adicionado");
    fireEvent.keyDown(input(), { key: "ArrowDown" });
    fireEvent.keyDown(input(), { key: "Enter" });
    expect(onPick).not.toHaveBeenCalled();
  });

  it.each([
    ["without view_cost the cost never shows", false, ["Café — SKU: P1", "Cafeteira — SKU: P2 [serial]"]],
    ["with view_cost the cost shows", true, ["Café — SKU: P1R$ 7,50", "Cafeteira — SKU: P2 [serial]R$ 7,50"]],
  ])("%s", async (_name, showCost, rows) => {
    await renderWithResults({ showCost });
    expect(screen.getAllByRole("option").map((row) => row.textContent?.replace(/\u00a0/g, " "))).toEqual(rows);
  });
});
