import { expect, test } from "vitest";
import { uuidV7 } from "@/shared/offline/uuid";
import { saleShortId } from "./sale-short-id";

// The start of a span of the clock's high bits (65 536 ms), so that the cases below stay inside it.
const AT = Math.ceil(Date.UTC(2026, 5, 1, 12, 0, 0) / 65_536) * 65_536;

test.each([
  ["the same millisecond", AT, AT],
  ["26 s apart", AT, AT + 26_000],
  ["the same minute", AT + 1, AT + 59_998],
])("%s: two sales get different short ids", (_case, first, second) => {
  // Many pairs: a rule that read the clock's part would collide on every one of them.
  for (let round = 0; round < 50; round += 1) {
    expect(saleShortId(uuidV7(first))).not.toBe(saleShortId(uuidV7(second)));
  }
});

test.each([
  ["a version 7 id: its random end, upper case", "01a27d2b-9c3e-7f10-8a4b-5c6d7e8f9a0b", "7E8F9A0B"],
  ["an id shorter than the short form: whole", "ab12", "AB12"],
  ["an id of the stand-in's seeds", "sale-1002", "ALE-1002"],
])("%s", (_case, id, expected) => {
  expect(saleShortId(id)).toBe(expected);
});
