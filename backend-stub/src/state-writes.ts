// How many requests have written to a stand-in's state: a reader that keeps what it worked out
// from the state (finance's catch-up) works it out again after any of them.

const writes = new WeakMap<object, number>();

/** A request that may write ran, or is about to run, on this state. */
export function noteStateWrite(state: object): void {
  writes.set(state, (writes.get(state) ?? 0) + 1);
}

export function stateWrites(state: object): number {
  return writes.get(state) ?? 0;
}
