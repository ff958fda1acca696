// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import type { InventoryMovement } from "../records";
import { MOVEMENT_COLUMNS } from "./movementColumns";

afterEach(cleanup);

const typeColumn = MOVEMENT_COLUMNS.find((column) => column.key === "type")!;
const movement = (type: string): InventoryMovement =>
  ({ id: "m1", date: "2026-01-10T12:00:00Z", type, productName: "Cabo", productSku: "C1", quantity: 1, cost: 0, nfNumber: null, reason: null, supplier: null, operator: "Ana" }) as unknown as InventoryMovement;

describe("the movement type cell", () => {
  it.each([
    ["entrada", "Entrada"],
    ["constructor", "constructor"],
    ["__proto__", "__proto__"],
    ["toString", "toString"],
  ])("shows %s as %s", (type, shown) => {
    render(<>{typeColumn.render!(movement(type))}</>);
    expect(screen.getByText(shown)).toBeTruthy();
  });
});
