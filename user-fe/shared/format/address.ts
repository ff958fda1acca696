export interface CustomerAddress {
  street?: string | null;
  number?: string | null;
  complement?: string | null;
  neighborhood?: string | null;
  city?: string | null;
  state?: string | null;
  zipCode?: string | null;
}

// A CEP is written 00000-000. Only a text of exactly eight digits (with or without the hyphen) is
// put in that form: anything else stays as it was typed, so nothing stored is lost.
export function formatCep(text: string | null | undefined): string {
  const value = (text ?? "").trim();
  const digits = /^\d{5}-?\d{3}$/.test(value) ? value.replace("-", "") : null;
  return digits === null ? value : `${digits.slice(0, 5)}-${digits.slice(5)}`;
}

function joinPresent(parts: (string | null | undefined)[], separator: string): string {
  return parts.filter((part): part is string => typeof part === "string" && part.trim() !== "").join(separator);
}

// "Rua A, 10, apto 2 - Centro - Campinas/SP - CEP 13000-000"
export function formatAddress(address: CustomerAddress | null | undefined): string | null {
  if (!address) return null;
  const place = address.city && address.state ? `${address.city}/${address.state}` : address.city || address.state;
  const line = joinPresent(
    [
      joinPresent([address.street, address.number, address.complement], ", "),
      joinPresent([address.neighborhood, place], " - "),
      address.zipCode && address.zipCode.trim() !== "" ? `CEP ${formatCep(address.zipCode)}` : null,
    ],
    " - ",
  );
  return line === "" ? null : line;
}

export function hasAnyValue(values: Record<string, unknown>): boolean {
  return Object.values(values).some((value) => typeof value === "string" && value.trim() !== "");
}
