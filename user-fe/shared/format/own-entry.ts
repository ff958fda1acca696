// A code from the server is data, not a property name: "constructor" or "__proto__" must find
// nothing in a table of texts, not the object's own machinery.
export function ownEntry(table: Readonly<Record<string, string>>, code: string): string | undefined {
  return Object.hasOwn(table, code) ? table[code] : undefined;
}
