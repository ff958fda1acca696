// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { PARTY_TEXTS as T } from "../entry-texts";

const listSuppliers = vi.hoisted(() => vi.fn());
vi.mock("@/features/purchases/api", () => ({ purchasesApi: { listSuppliers } }));

const { PartyPicker } = await import("./PartyPicker");

afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

describe("PartyPicker for suppliers", () => {
  it("asks from two characters, once after the last key, and lists only active suppliers", async () => {
    listSuppliers.mockResolvedValue({
      data: [
        { id: "s1", name: "Abril Papelaria", document: "12345678000195", active: true },
        { id: "s2", name: "Abreu Antigo", document: null, active: false },
      ],
      total: 2,
    });
    const onChange = vi.fn();
    render(<PartyPicker kind="supplier" value={null} onChange={onChange} />);
    const field = screen.getByLabelText(T.supplier);
    fireEvent.change(field, { target: { value: "a" } });
    fireEvent.change(field, { target: { value: "ab" } });
    fireEvent.change(field, { target: { value: "abr" } });
    const found = await screen.findByRole("button", { name: /Abril Papelaria/ });
    expect(found.textContent).toContain("12.345.678/0001-95");
    expect(listSuppliers).toHaveBeenCalledTimes(1);
    expect(listSuppliers).toHaveBeenCalledWith({ search: "abr", perPage: 8 });
    expect(screen.queryByText("Abreu Antigo")).toBeNull();
    fireEvent.click(found);
    expect(onChange).toHaveBeenCalledWith({ id: "s1", name: "Abril Papelaria" });
  });

  it("says nothing was found once the search answered empty, and a failure shows nothing", async () => {
    listSuppliers.mockResolvedValueOnce({ data: [], total: 0 }).mockRejectedValueOnce(new Error("down"));
    render(<PartyPicker kind="supplier" value={null} onChange={() => {}} />);
    const field = screen.getByLabelText(T.supplier);
    fireEvent.change(field, { target: { value: "zz" } });
    expect(screen.queryByText(T.nothingFound("supplier"))).toBeNull();
    await screen.findByText(T.nothingFound("supplier"));
    fireEvent.change(field, { target: { value: "zzz" } });
    await waitFor(() => expect(listSuppliers).toHaveBeenCalledTimes(2));
    await screen.findByText(T.nothingFound("supplier"));
  });

  it("shows a chosen party as a chip that can be removed", () => {
    const onChange = vi.fn();
    render(<PartyPicker kind="customer" value={{ id: "c1", name: "João" }} onChange={onChange} />);
    expect(screen.getByText("João")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: T.removeLabel("customer") }));
    expect(onChange).toHaveBeenCalledWith(null);
  });
});
