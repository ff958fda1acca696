// Offline text matching compares texts without accents and case, as shop staff type them.
export function foldAccents(text: string | null | undefined): string {
  return (text ?? "").normalize("NFD").replace(/\p{M}/gu, "").toLowerCase();
}

const collator = new Intl.Collator("pt-BR");
export const byName = <T extends { name: string }>(a: T, b: T): number => collator.compare(a.name, b.name);
