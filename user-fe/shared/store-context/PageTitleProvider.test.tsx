// @vitest-environment jsdom
// The document title against a browser that keeps its own form of it: Chromium and WebKit turn
// control characters into blanks and collapse blanks, so what they give back is not what was set.
import { cleanup, render, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, expect, test } from "vitest";
import { PageTitleProvider, usePageTitle } from "./PageTitleProvider";

const native = Object.getOwnPropertyDescriptor(Document.prototype, "title")!;
const asBrowserKeepsIt = (text: string) =>
  text
    .replace(/[\u0000-\u001f\u007f]/g, " ")
    .replace(/\s+/g, " ")
    .trim();

// A runaway provider would write forever, each write's mutation asking for the next: past this
// many the fake stops touching the head, so the loop ends and the count shows it.
const RUNAWAY = 50;
let writes = 0;

beforeEach(() => {
  writes = 0;
  Object.defineProperty(document, "title", {
    configurable: true,
    get: () => asBrowserKeepsIt(native.get!.call(document)),
    set: (value: string) => {
      writes += 1;
      if (writes <= RUNAWAY) native.set!.call(document, value);
    },
  });
});
afterEach(() => {
  cleanup();
  delete (document as { title?: string }).title;
  document.head.innerHTML = "";
});

function Heading({ title }: { title: string }) {
  usePageTitle(title);
  return null;
}

test.each([
  ["two blanks", "Maria  Silva"],
  ["a tab", "Maria\tSilva"],
  ["a line break", "Maria\nSilva"],
  ["NUL", "Maria\u0000Silva"],
  ["ESC", "Maria\u001bSilva"],
])("a heading with %s is written once and still kept against the framework's default", async (_case, heading) => {
  render(
    <PageTitleProvider>
      <Heading title={heading} />
    </PageTitleProvider>,
  );
  await waitFor(() => expect(document.title).toBe("Maria Silva · Balcora"));
  // Once for the bare product name at mount, once for the heading.
  expect(writes).toBeLessThanOrEqual(2);

  // The framework puts the root layout's default title back after a client navigation.
  document.head.querySelector("title")!.textContent = "Balcora";
  await waitFor(() => expect(document.title).toBe("Maria Silva · Balcora"));
  expect(writes).toBeLessThanOrEqual(3);
});
