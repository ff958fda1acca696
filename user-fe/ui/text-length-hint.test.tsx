// @vitest-environment jsdom
import { cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { TextLengthHint } from "./text-length-hint";

afterEach(cleanup);

describe("TextLengthHint", () => {
  it.each([
    ["quiet well below the bound", "a".repeat(203), ""],
    ["counts once the text nears the bound", "a".repeat(204), "204/255 caracteres"],
    ["says when the bound is reached (a paste cut there)", "a".repeat(255), "255/255 caracteres: é o máximo."],
    ["counts characters, not UTF-16 units, without the blanks around", "  " + "😀".repeat(204) + "  ", "204/255 caracteres"],
  ])("%s", (_case, text, shown) => {
    const { container } = render(<TextLengthHint text={text} max={255} />);
    expect(container.textContent).toBe(shown);
  });
});
