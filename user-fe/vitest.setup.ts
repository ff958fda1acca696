import { configure } from "@testing-library/dom";

// `findBy…` and `waitFor` give up after one second by default. A screen test waits on a condition,
// never on time, so the only thing the limit decides is how slow a busy shared machine may be
// before a correct screen counts as wrong: give it the same generous room as the test timeout.
configure({ asyncUtilTimeout: 10_000 });
