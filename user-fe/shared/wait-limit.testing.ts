// The one limit on how long a test waits for a condition, set for testing-library's `findBy…` and
// `waitFor` in vitest.setup.ts. A test waits on a condition, never on time, so the limit decides only
// how slow a busy shared machine may be before a correct screen counts as wrong; it is as generous
// as the test timeout allows.
//
// `vi.waitFor` does not read testing-library's setting and gives up after one second of its own,
// so every `vi.waitFor` passes `WAIT`.

export const WAIT_LIMIT_MS = 10_000;

/** Options for `vi.waitFor(check, WAIT)`, and for `findBy…(…, undefined, WAIT)` where one is explicit. */
export const WAIT = { timeout: WAIT_LIMIT_MS } as const;
