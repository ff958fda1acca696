// Running sums over the days of a month in one pass over the records: a month's balance series
// asked a year's settlements and instalments again for each of its days.

/**
 * For each day (sorted "YYYY-MM-DD", ascending), the sum of the amounts of the items whose day is
 * on or before it.
 */
export function sumsUpTo<T>(items: readonly T[], dayOf: (item: T) => string, amountOf: (item: T) => number, days: readonly string[]): number[] {
  const onDay = new Array<number>(days.length).fill(0);
  for (const item of items) {
    const day = dayOf(item);
    // The first of the days on or after the item's own.
    let low = 0;
    let high = days.length;
    while (low < high) {
      const middle = (low + high) >>> 1;
      if (days[middle]! < day) low = middle + 1;
      else high = middle;
    }
    if (low < days.length) onDay[low]! += amountOf(item);
  }
  let running = 0;
  return onDay.map((amount) => (running += amount));
}
