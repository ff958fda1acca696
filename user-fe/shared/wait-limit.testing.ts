// The limits of the interface's tests, stretched on a busy machine. A test waits on a condition,
// never on time, so a limit decides only how slow a busy shared machine may be before a correct
// screen counts as wrong. Each figure below is an idle machine's, multiplied by the factor the
// test command sets for its whole run from the machine's load (BALCORA_TEST_TIME_SCALE, see
// scripts/time-scale); a run without it keeps the figures as they are.
//
// `vi.waitFor` does not read testing-library's setting and gives up after one second of its own,
// so every `vi.waitFor` passes `WAIT`.

function readScale(): number {
  const text = process.env.BALCORA_TEST_TIME_SCALE;
  if (text === undefined || text.trim() === "") return 1;
  const scale = Number(text);
  if (!Number.isFinite(scale) || scale < 1) throw new Error(`BALCORA_TEST_TIME_SCALE must be a number of at least 1, not ${JSON.stringify(text)}`);
  return scale;
}

/** The run's factor (1 without one); vitest.config.ts also gives fewer workers when it is high. */
export const TIME_SCALE = readScale();

/** How long testing-library's `findBy…` and `waitFor` wait for a condition (vitest.setup.ts). */
export const WAIT_LIMIT_MS = 10_000 * TIME_SCALE;

/** A whole test and a whole hook: the screen tests take about a second each on an idle machine, a hook that starts the stand-in or imports a provider's whole module graph longer (vitest.setup.ts). */
export const TEST_LIMIT_MS = 30_000 * TIME_SCALE;
export const HOOK_LIMIT_MS = 120_000 * TIME_SCALE;

/** Options for `vi.waitFor(check, WAIT)`, and for `findBy…(…, undefined, WAIT)` where one is explicit. */
export const WAIT = { timeout: WAIT_LIMIT_MS } as const;
