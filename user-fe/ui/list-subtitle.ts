// A list's subtitle that states its count ("12 itens cadastrados") only once the server has
// counted: while the first page loads, or after a failed load, the header says nothing.
export function countedSubtitle(list: { counted: boolean; total: number }, subtitle: (total: number) => string): string | undefined {
  return list.counted ? subtitle(list.total) : undefined;
}
