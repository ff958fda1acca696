import { expect, test } from "vitest";
import { cn } from "./cn";

test("cn joins like clsx and lets the later Tailwind class win", () => {
  expect(cn("px-2 py-1", { "bg-red-500": true, hidden: false }, null, ["px-4"])).toBe("py-1 bg-red-500 px-4");
});
