export type PageSlot = number | "gap";

export function pageCount(total: number, perPage: number): number {
  return perPage > 0 ? Math.ceil(total / perPage) : 0;
}

// Every page while there are few; otherwise the first, the last and the neighbours of the current
// one, with a gap wherever pages are left out.
export function pageWindow(current: number, pages: number): PageSlot[] {
  if (pages <= 7) return Array.from({ length: pages }, (_, i) => i + 1);
  const slots: PageSlot[] = [1];
  if (current > 3) slots.push("gap");
  for (let page = Math.max(2, current - 1); page <= Math.min(pages - 1, current + 1); page++) slots.push(page);
  if (current < pages - 2) slots.push("gap");
  slots.push(pages);
  return slots;
}

export function shownRange(current: number, perPage: number, total: number): { first: number; last: number } {
  return { first: (current - 1) * perPage + 1, last: Math.min(current * perPage, total) };
}
