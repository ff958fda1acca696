import { configure } from "@testing-library/dom";
import { WAIT_LIMIT_MS } from "./shared/wait-limit.testing";

// `findBy…` and `waitFor` give up after one second by default. A screen test waits on a condition,
// never on time, so the only thing the limit decides is how slow a busy shared machine may be
// before a correct screen counts as wrong: give it the same generous room as the test timeout.
configure({ asyncUtilTimeout: WAIT_LIMIT_MS });
