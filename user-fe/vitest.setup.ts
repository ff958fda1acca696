import { vi } from "vitest";
import { HOOK_LIMIT_MS, TEST_LIMIT_MS, WAIT_LIMIT_MS } from "./shared/wait-limit.testing";

// Every test file starts with the limits stretched by the run's factor (wait-limit.testing.ts):
// a busy shared machine makes a correct screen slow, not wrong.
vi.setConfig({ testTimeout: TEST_LIMIT_MS, hookTimeout: HOOK_LIMIT_MS });

// `findBy…` and `waitFor` give up after one second by default: give them the same generous room.
// Only the screen tests (jsdom) use testing-library; the others, half the files, do not load it.
if (typeof document !== "undefined") {
  const { configure } = await import("@testing-library/dom");
  configure({ asyncUtilTimeout: WAIT_LIMIT_MS });
}
