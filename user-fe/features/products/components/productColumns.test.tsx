// @vitest-environment jsdom
import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import type { Product } from "@/shared/records";
import { productColumns } from "./productColumns";

describe("the product list's type column", () => {
  it.each([
    ["service", "Serviço"],
    ["constructor", "constructor"],
  ])("shows the type %s as %s", (type, text) => {
    const column = productColumns(false).find((candidate) => candidate.key === "type")!;
    render(<>{column.render!({ type } as Product)}</>);
    expect(screen.getByText(text)).toBeTruthy();
  });
});
