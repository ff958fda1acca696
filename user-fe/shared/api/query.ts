export type QueryValue = string | number | boolean | readonly (string | number | boolean)[] | null | undefined;

// { q: "pão de sal", page: 1, status: ["open", "late"], x: null } → "?q=p%C3%A3o%20de%20sal&page=1&status=open%2Clate"
export function buildQuery(params: Record<string, QueryValue>): string {
  const pairs = Object.entries(params)
    .filter((entry): entry is [string, NonNullable<QueryValue>] => entry[1] !== null && entry[1] !== undefined)
    .map(([key, value]) => {
      const text = Array.isArray(value) ? value.join(",") : String(value);
      return encodeURIComponent(key) + "=" + encodeURIComponent(text);
    });
  return pairs.length === 0 ? "" : "?" + pairs.join("&");
}
