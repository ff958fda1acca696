// @vitest-environment jsdom
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, test, vi } from "vitest";
import { ApiError } from "@/shared/api";
import type { CatalogSource } from "@/shared/offline";
import { POS_TEXTS } from "../texts";
import { IdentifyCustomerDialog } from "./IdentifyCustomerDialog";

const catalog = { searchCustomers: vi.fn(async () => []) } as unknown as CatalogSource;
afterEach(cleanup);

function open(createCustomer = vi.fn(async (body: object) => ({ id: "c-new", ...body }))) {
  const onChoose = vi.fn();
  render(<IdentifyCustomerDialog open catalog={catalog} createCustomer={createCustomer as never} onChoose={onChoose} onClose={() => {}} />);
  return { createCustomer, onChoose };
}

describe("IdentifyCustomerDialog", () => {
  test("a phone typed in the search fills the phone field and the empty answer invites to register", async () => {
    const { createCustomer } = open();
    await userEvent.type(screen.getByLabelText(POS_TEXTS.customerSearchPlaceholder), "11987654321");
    expect(await screen.findByText(POS_TEXTS.noCustomerPhone)).toBeTruthy();
    expect((screen.getByLabelText(POS_TEXTS.phone) as HTMLInputElement).value).toBe("(11) 98765-4321");
    await userEvent.type(screen.getByLabelText(POS_TEXTS.fullName), "Rita Alves");
    await userEvent.click(screen.getByRole("button", { name: POS_TEXTS.addToSale }));
    await waitFor(() =>
      expect(createCustomer).toHaveBeenCalledWith({ type: "PF", name: "Rita Alves", document: null, phone: "11987654321", email: null }),
    );
  });

  test("a name is required; a customer with only a name is sent without document and phone", async () => {
    const { createCustomer, onChoose } = open();
    await userEvent.click(screen.getByRole("button", { name: POS_TEXTS.addToSale }));
    expect(screen.getByText(POS_TEXTS.nameRequired)).toBeTruthy();
    await userEvent.type(screen.getByLabelText(POS_TEXTS.fullName), "  João  ");
    await userEvent.click(screen.getByRole("button", { name: POS_TEXTS.addToSale }));
    await waitFor(() => expect(onChoose).toHaveBeenCalled());
    expect(createCustomer).toHaveBeenCalledWith({ type: "PF", name: "João", document: null, phone: null, email: null });
  });

  test("a company's CNPJ with letters is sent whole, upper-cased", async () => {
    const { createCustomer } = open();
    await userEvent.click(screen.getByRole("button", { name: "CNPJ" }));
    await userEvent.type(screen.getByLabelText(POS_TEXTS.cnpjOptional), "12abc34501de35");
    await userEvent.type(screen.getByLabelText(POS_TEXTS.fullName), "Nova Ltda");
    await userEvent.click(screen.getByRole("button", { name: POS_TEXTS.addToSale }));
    await waitFor(() =>
      expect(createCustomer).toHaveBeenCalledWith({ type: "PJ", name: "Nova Ltda", document: "12ABC34501DE35", phone: null, email: null }),
    );
  });

  test("a document already on file says so", async () => {
    open(vi.fn().mockRejectedValue(new ApiError(409, "Já existe um cliente cadastrado com este CPF.")));
    await userEvent.type(screen.getByLabelText(POS_TEXTS.fullName), "Ana");
    await userEvent.click(screen.getByRole("button", { name: POS_TEXTS.addToSale }));
    expect(await screen.findByText(POS_TEXTS.duplicateCustomer)).toBeTruthy();
  });
});
