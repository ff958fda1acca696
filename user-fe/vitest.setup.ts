import { WAIT_LIMIT_MS } from "./shared/wait-limit.testing";

// `findBy…` and `waitFor` give up after one second by default. A screen test waits on a condition,
// never on time, so the only thing the limit decides is how slow a busy shared machine may be
// before a correct screen counts as wrong: give it the same generous room as the test timeout.
// Only the screen tests (jsdom) use testing-library; the others, half the files, do not load it.
if (typeof document !== "undefined") {
  const { configure } = await import("@testing-library/dom");
  configure({ asyncUtilTimeout: WAIT_LIMIT_MS });
}
