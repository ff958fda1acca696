// What a customer's record still lacks before a boleto can be issued in their name.

import type { Customer } from "@/shared/records";
import { BOLETO_CHECK_TEXTS as T } from "./entry-texts";

const digits = (text: string | null | undefined) => (text ?? "").replace(/\D/g, "");
const blank = (text: string | null | undefined) => (text ?? "").trim() === "";

export function missingForBoleto(customer: Pick<Customer, "document" | "address">): string[] {
  const document = digits(customer.document);
  const address = customer.address ?? {};
  const items: (string | null)[] = [
    document.length !== 11 && document.length !== 14 ? T.items.document : null,
    blank(address.street) ? T.items.street : null,
    blank(address.neighborhood) ? T.items.neighborhood : null,
    blank(address.city) ? T.items.city : null,
    blank(address.state) ? T.items.state : null,
    digits(address.zipCode).length !== 8 ? T.items.zip : null,
  ];
  return items.filter((item): item is string => item !== null);
}

/** "CPF/CNPJ", "CPF/CNPJ e bairro", "CPF/CNPJ, bairro e CEP". */
export function joinMissing(items: readonly string[]): string {
  if (items.length <= 1) return items[0] ?? "";
  return items.slice(0, -1).join(", ") + " e " + items.at(-1);
}

/** A boleto may leave in this customer's name: the store's billing is ready and the record is complete. */
export function boletoCustomerReady(storeReady: boolean | null, customer: Pick<Customer, "document" | "address"> | null): boolean {
  return storeReady === true && customer !== null && missingForBoleto(customer).length === 0;
}
