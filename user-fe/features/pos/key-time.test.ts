import { expect, test } from "vitest";
import { typedAtFor } from "./key-time";

test.each<[string, number | null, number]>([
  ["the key's own stamp, when it came within the pause", 995, 995],
  ["the handler's time without a key (a paste with the mouse)", null, 1000],
  ["the handler's time for a stamp from another clock, ahead of now", 1200, 1000],
  ["the handler's time for a stamp as old as the pause: a key that typed nothing", 750, 1000],
  ["the handler's time for a stamp that is no number", Number.NaN, 1000],
])("%s", (_case, keyStamp, expected) => {
  expect(typedAtFor(keyStamp, 1000, 250)).toBe(expected);
});
