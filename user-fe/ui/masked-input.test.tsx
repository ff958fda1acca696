// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, describe, expect, test } from "vitest";
import { MaskedInput } from "./masked-input";
import { applyMask, type MaskKind } from "./masks";

afterEach(cleanup);

describe("applyMask", () => {
  test.each<[MaskKind, string, string]>([
    ["cpf", "123456789012", "123.456.789-01"],
    ["cpf", "1234", "123.4"],
    ["cpf", "123", "123"],
    ["cnpj", "12.345.678/0001-95", "12.345.678/0001-95"],
    ["cnpj", "12345678000195999", "12.345.678/0001-95"],
    ["cnpj", "12abc34501de35", "12.ABC.345/01DE-35"],
    ["cnpj", "12.ABC.345/01DE-35", "12.ABC.345/01DE-35"],
    ["cnpj", "12ABC34501DEX35", "12.ABC.345/01DE-35"],
    ["cnpj", "12A", "12.A"],
    ["cpf", "529a982", "529.982"],
    ["phone", "11x9", "(11) 9"],
    ["phone", "11", "(11"],
    ["phone", "119", "(11) 9"],
    ["phone", "1132345678", "(11) 3234-5678"],
    ["phone", "11987654321", "(11) 98765-4321"],
  ])("%s %s → %s", (mask, text, shown) => {
    expect(applyMask(mask, text)).toBe(shown);
  });
});

function Controlled({ mask, seen }: { mask: MaskKind; seen: string[] }) {
  const [value, setValue] = useState("");
  return (
    <MaskedInput
      aria-label="documento"
      mask={mask}
      value={value}
      onChange={(event) => {
        seen.push(event.target.value);
        setValue(event.target.value);
      }}
    />
  );
}

describe("MaskedInput", () => {
  test("twelve CPF digits keep the first eleven; the caller is told the formatted text", async () => {
    const seen: string[] = [];
    render(<Controlled mask="cpf" seen={seen} />);
    const input = screen.getByLabelText<HTMLInputElement>("documento");
    await userEvent.type(input, "123456789012");
    expect(input.value).toBe("123.456.789-01");
    expect(seen.at(-1)).toBe("123.456.789-01");
    expect(input.inputMode).toBe("numeric");
    expect(input.autocomplete).toBe("off");
  });

  test("a pasted formatted CNPJ keeps its fourteen digits (uncontrolled)", async () => {
    render(<MaskedInput aria-label="documento" mask="cnpj" />);
    const input = screen.getByLabelText<HTMLInputElement>("documento");
    await userEvent.click(input);
    await userEvent.paste("12.345.678/0001-95");
    expect(input.value).toBe("12.345.678/0001-95");
  });

  test("letters typed into a CNPJ are upper-cased and kept in the first twelve positions", async () => {
    const seen: string[] = [];
    render(<Controlled mask="cnpj" seen={seen} />);
    const input = screen.getByLabelText<HTMLInputElement>("documento");
    await userEvent.type(input, "12abc34501deF35");
    expect(input.value).toBe("12.ABC.345/01DE-35");
    expect(seen.at(-1)).toBe("12.ABC.345/01DE-35");
    input.setSelectionRange(4, 4);
    await userEvent.keyboard("{Backspace}");
    expect(input.value).toBe("12.BC3.450/1DE3-5");
    expect(input.selectionStart).toBe(2);
  });

  test("a digit typed in the middle leaves the caret after it, past the moved separator", async () => {
    render(<Controlled mask="cpf" seen={[]} />);
    const input = screen.getByLabelText<HTMLInputElement>("documento");
    await userEvent.type(input, "12345678");
    expect(input.value).toBe("123.456.78");
    input.setSelectionRange(3, 3);
    await userEvent.keyboard("0");
    expect(input.value).toBe("123.045.678");
    expect(input.selectionStart).toBe(5);
  });

  test("an uncontrolled field is reformatted when the mask changes", () => {
    const { rerender } = render(<MaskedInput aria-label="documento" mask="cnpj" defaultValue="12345678901" />);
    const input = screen.getByLabelText<HTMLInputElement>("documento");
    expect(input.value).toBe("12.345.678/901");
    rerender(<MaskedInput aria-label="documento" mask="cpf" defaultValue="12345678901" />);
    expect(input.value).toBe("123.456.789-01");
  });
});
