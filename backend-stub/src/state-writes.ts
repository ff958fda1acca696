// How many requests have written to a stand-in's state: a reader that keeps what it worked out
// from the state (finance's catch-up, the pull's view of a collection) works it out again after
// any of them. A write that says what it touched (the ids of the records it changed in a large
// collection, noted as it changes them) lets such a reader look again at those records only; a
// write that cannot say sends it back over the whole collection.

interface WriteBook {
  /** Counted when a write begins and when it ends. */
  count: number;
  /** Writes running now that cannot say what they touched. */
  unsaid: number;
  /** The count when the last of those ended. */
  lastUnsaid: number;
  /** By collection: the ids noted, each with the count when it was noted, in that order. */
  touched: Map<string, { count: number; id: string }[]>;
  /** By collection: the highest count among the notes let go. */
  forgotten: Map<string, number>;
}

const books = new WeakMap<object, WriteBook>();
// A reader that has not looked for this many notes of a collection looks at all of it again.
const KEPT_NOTES = 100_000;

function bookOf(state: object): WriteBook {
  let book = books.get(state);
  if (book === undefined) {
    book = { count: 0, unsaid: 0, lastUnsaid: 0, touched: new Map(), forgotten: new Map() };
    books.set(state, book);
  }
  return book;
}

/** A write that cannot say what it touched ran on this state (as the seeds and tests write). */
export function noteStateWrite(state: object): void {
  const book = bookOf(state);
  book.count += 1;
  book.lastUnsaid = book.count;
}

/**
 * A request that may write begins; the answer ends it. `saysWhatItTouches`: every record of a
 * large collection it changes is noted with `noteTouched` as it changes.
 */
export function beginStateWrite(state: object, saysWhatItTouches: boolean): () => void {
  const book = bookOf(state);
  book.count += 1;
  if (!saysWhatItTouches) book.unsaid += 1;
  return () => {
    book.count += 1;
    if (saysWhatItTouches) return;
    book.unsaid -= 1;
    book.lastUnsaid = book.count;
  };
}

export function stateWrites(state: object): number {
  return bookOf(state).count;
}

/** A record of a large collection ("products", "productItems", "customers") was changed, added or removed. */
export function noteTouched(state: object, collection: string, id: string): void {
  const book = bookOf(state);
  const notes = book.touched.get(collection) ?? [];
  book.touched.set(collection, notes);
  notes.push({ count: book.count, id });
  if (notes.length <= KEPT_NOTES) return;
  const gone = notes.splice(0, notes.length - KEPT_NOTES / 2);
  book.forgotten.set(collection, gone.at(-1)!.count);
}

/**
 * The ids of the collection touched since the count `since` was read (those noted at that count
 * too, which may have come just after the read); null when a write that cannot say ran since.
 */
export function touchedSince(state: object, collection: string, since: number): ReadonlySet<string> | null {
  const book = bookOf(state);
  if (book.unsaid > 0 || book.lastUnsaid > since || (book.forgotten.get(collection) ?? -1) >= since) return null;
  const notes = book.touched.get(collection) ?? [];
  let low = 0;
  let high = notes.length;
  while (low < high) {
    const middle = (low + high) >>> 1;
    if (notes[middle]!.count < since) low = middle + 1;
    else high = middle;
  }
  return new Set(notes.slice(low).map((note) => note.id));
}
