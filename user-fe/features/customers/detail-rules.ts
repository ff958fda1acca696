import { formatDate } from "@/shared/format";
import type { Customer, CustomerAddress } from "@/shared/records";

export function addressLines(address: CustomerAddress | null): string[] {
  if (!address) return [];
  const street = [address.street, address.number, address.complement].filter(Boolean).join(", ");
  const cityState = [address.city, address.state].filter(Boolean).join(" - ");
  return [street, address.neighborhood ?? "", cityState, address.zipCode ?? ""].filter((line) => line !== "");
}

export function averageTicket(customer: Pick<Customer, "purchases" | "totalSpent">): number {
  return customer.purchases > 0 ? customer.totalSpent / customer.purchases : 0;
}

// The day the quote was made where the shop is: a quote of 22:00 in Brazil is already the next
// day in UTC, so the first ten characters of the timestamp would name the wrong day.
export function quoteDate(createdAt: string): string {
  return formatDate(createdAt);
}
