// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useForm } from "react-hook-form";
import { afterEach, describe, expect, test, vi } from "vitest";
import { Avatar } from "./avatar";
import { Button } from "./button";
import { Checkbox } from "./checkbox";
import { KitConnectionProvider } from "./connection";
import { DataTable, type RowKey } from "./data-table";
import { FormField } from "./form-field";
import { initialsOf } from "./initials";
import { PasswordInput } from "./password-input";
import { statusLook } from "./status-table";

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe("small pieces", () => {
  test.each([
    ["Maria das Graças Souza", "MS"],
    ["joão", "JO"],
    ["   ", "?"],
    ["  ana   lima ", "AL"],
  ])("initials of %j are %s", (name, initials) => {
    expect(initialsOf(name)).toBe(initials);
    render(<Avatar name={name} />);
    expect(screen.getByText(initials)).toBeTruthy();
    cleanup();
  });

  test.each([
    ["autorizada", "authorized", "Autorizada"],
    ["aguardando", "pending", "Aguardando a venda ser paga"],
    ["cancelled", "cancelled", "Cancelada"],
    ["pronta", "primary", "Pronta"],
    ["desconhecido", "neutral", "desconhecido"],
  ])("status %s is %s %j", (status, tone, label) => {
    expect(statusLook(status)).toEqual({ tone, label });
  });

  test("a button asChild draws its link with the button's classes, the caller's last", () => {
    render(
      <Button asChild variant="outline" className="px-9">
        <a href="/vendas">Vendas</a>
      </Button>,
    );
    const link = screen.getByRole("link", { name: "Vendas" });
    expect(link.className).toContain("border-primary");
    expect(link.className).toContain("px-9");
    expect(link.className).not.toContain("px-4");
  });

  test.each([
    ["without an id", undefined],
    ["with the caller's id", "emitir-nota"],
  ])("a checkbox is named by its label %s, and a click on the label ticks it", async (_case, id) => {
    render(
      <>
        <Checkbox id={id} label="Emitir nota" />
        <Checkbox label="Enviar por e-mail" />
      </>,
    );
    const box = screen.getByRole<HTMLInputElement>("checkbox", { name: "Emitir nota" });
    if (id) expect(box.id).toBe(id);
    await userEvent.click(screen.getByText("Emitir nota"));
    expect(box.checked).toBe(true);
    expect(screen.getByRole<HTMLInputElement>("checkbox", { name: "Enviar por e-mail" }).checked).toBe(false);
  });

  test("the password toggle names its action and reports its pressed state", async () => {
    render(<PasswordInput aria-label="Senha" />);
    const input = screen.getByLabelText<HTMLInputElement>("Senha");
    await userEvent.click(screen.getByRole("button", { name: "Mostrar senha" }));
    expect(input.type).toBe("text");
    expect(screen.getByRole("button", { name: "Ocultar senha" }).getAttribute("aria-pressed")).toBe("true");
  });
});

function MoneyWithoutControl() {
  const { register } = useForm<{ price: number }>();
  return <FormField field={{ name: "price", label: "Preço", type: "money" }} registration={register("price")} />;
}

test("a money field without the form's control fails with its name", () => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  expect(() => render(<MoneyWithoutControl />)).toThrow('FormField "price": type "money" exige a prop `control`.');
});

interface Sale {
  id: number;
  customer: string | null;
}

const sales: Sale[] = [
  { id: 1, customer: "Ana" },
  { id: 2, customer: null },
];
const columns = [{ key: "customer", label: "Cliente" }];

describe("DataTable", () => {
  test.each([
    [{ error: true, loading: true }, false, "Sem conexão com o servidor: não foi possível carregar a lista."],
    [{ error: true, loading: true }, true, "Não foi possível carregar os dados. Recarregue a página."],
    [{ error: false, loading: true }, true, "Carregando..."],
    [{ error: false, loading: false }, true, "Nenhum registro encontrado."],
  ])("status line for %j (online %s)", (flags, online, text) => {
    vi.stubGlobal("fetch", vi.fn(async () => new Response(null, { status: 500 })));
    render(
      <KitConnectionProvider online={online}>
        <DataTable columns={columns} rows={flags.loading || flags.error ? sales : []} {...flags} />
      </KitConnectionProvider>,
    );
    expect(screen.getByText(text)).toBeTruthy();
    expect(screen.queryByText("Ana")).toBeNull();
  });

  test("a column without a label is named for screen readers, by default as actions", () => {
    render(
      <DataTable
        columns={[
          { key: "image", label: "", hiddenLabel: "Imagem" },
          { key: "customer", label: "Cliente" },
          { key: "open", label: "" },
        ]}
        rows={sales}
      />,
    );
    expect(screen.getAllByRole("columnheader").map((header) => header.textContent)).toEqual(["Imagem", "Cliente", "Ações"]);
  });

  // A window that answers the width query builds only the layout it shows; one that cannot be
  // asked (the pre-rendered page) gets both, and the style sheet picks.
  test.each([
    ["wide", true, { table: 1, cards: 0 }],
    ["narrow", false, { table: 0, cards: 2 }],
    ["unknown", null, { table: 1, cards: 2 }],
  ] as const)("on a %s window the list builds its table %j", (_width, wide, built) => {
    if (wide !== null) {
      const listeners = new Set<() => void>();
      vi.stubGlobal("matchMedia", (query: string) => ({
        matches: wide && query === "(min-width: 48rem)",
        addEventListener: (_type: string, listener: () => void) => listeners.add(listener),
        removeEventListener: (_type: string, listener: () => void) => listeners.delete(listener),
      }));
    }
    render(<DataTable columns={columns} rows={sales} getRowKey={(sale) => sale.id} renderCard={(sale) => <p data-card>{sale.customer ?? "—"}</p>} />);
    expect({ table: screen.queryAllByRole("table").length, cards: document.querySelectorAll("[data-card]").length }).toEqual(built);
  });

  test("the header box selects and unselects the whole page; null cells are empty", async () => {
    const changes: RowKey[][] = [];
    const { rerender } = render(
      <DataTable
        columns={columns}
        rows={sales}
        getRowKey={(sale) => sale.id}
        selection={{ selected: new Set([7]), onChange: (keys) => changes.push([...keys]), rowLabel: (sale) => `Venda ${sale.id}` }}
      />,
    );
    expect(screen.getAllByRole("cell").map((cell) => cell.textContent)).toEqual(["", "Ana", "", ""]);
    await userEvent.click(screen.getByRole("checkbox", { name: "Selecionar todas desta página" }));
    expect(changes.at(-1)).toEqual([7, 1, 2]);

    rerender(
      <DataTable
        columns={columns}
        rows={sales}
        getRowKey={(sale) => sale.id}
        selection={{ selected: new Set([7, 1, 2]), onChange: (keys) => changes.push([...keys]), rowLabel: (sale) => `Venda ${sale.id}` }}
      />,
    );
    expect(screen.getByRole<HTMLInputElement>("checkbox", { name: "Selecionar todas desta página" }).checked).toBe(true);
    await userEvent.click(screen.getByRole("checkbox", { name: "Selecionar todas desta página" }));
    expect(changes.at(-1)).toEqual([7]);
    await userEvent.click(screen.getByRole("checkbox", { name: "Venda 2" }));
    expect(changes.at(-1)).toEqual([7, 1]);
  });
});
