import { WAIT_LIMIT_MS } from "./shared/wait-limit.testing";

// `findBy…` and `waitFor` give up after one second by default: give them the same generous room.
// Only the screen tests (jsdom) use testing-library; the others, half the files, do not load it.
if (typeof document !== "undefined") {
  const { configure } = await import("@testing-library/dom");
  configure({ asyncUtilTimeout: WAIT_LIMIT_MS });
}
