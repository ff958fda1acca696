// Numbers copied from WhatsApp or a contact card often carry Brazil's country code "55".
export function stripCountryCode(text: string | null | undefined): string {
  const d = (text ?? "").replace(/\D/g, "");
  return (d.length === 12 || d.length === 13) && d.startsWith("55") ? d.slice(2) : d;
}

export function formatPhone(text: string | null | undefined): string {
  const d = stripCountryCode(text);
  switch (d.length) {
    case 11:
      return `(${d.slice(0, 2)}) ${d.slice(2, 7)}-${d.slice(7)}`;
    case 10:
      return `(${d.slice(0, 2)}) ${d.slice(2, 6)}-${d.slice(6)}`;
    case 9:
      return `${d.slice(0, 5)}-${d.slice(5)}`;
    case 8:
      return `${d.slice(0, 4)}-${d.slice(4)}`;
    default:
      return d;
  }
}
