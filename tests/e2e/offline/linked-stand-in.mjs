// What the offline shell tests share: the stand-in running inside the test's process on a port of
// its own, behind a relay (lib/link.mjs) on the interface's port that a test turns dead or makes
// lose the answer of a sale; the homes its shells used, removed at the end; and the counter's
// places on the page.

import { before, after } from "node:test";
import { startStub } from "../../../backend-stub/src/index.ts";
import { COMPLETE_TEXTS, POS_TEXTS } from "./texts.mjs";
import { startLink } from "../lib/link.mjs";
import { makeHome } from "../lib/shell.mjs";

const INTERFACE_PORT = 3086;

export const COFFEE = "Café Torrado 500 g";
export const dialog = '[role="dialog"]';
export const done = `[role="region"][aria-label="${COMPLETE_TEXTS.done}"]`;
export const cart = `aside[aria-label="${POS_TEXTS.cart}"]`;
export const tiles = `section[aria-label="${POS_TEXTS.bestSellers}"] button`;

// Started before the file's tests and stopped after them; `stub` and `link` are set once the
// tests run.
export function linkedStandIn() {
  const homes = [];
  const standIn = {
    stub: undefined,
    link: undefined,
    newHome() {
      const home = makeHome();
      homes.push(home);
      return home;
    },
  };
  before(async () => {
    standIn.stub = await startStub({ port: 0 });
    standIn.link = await startLink(INTERFACE_PORT, standIn.stub.port);
  });
  after(async () => {
    await standIn.link?.close();
    await standIn.stub?.close();
    for (const home of homes) home.remove();
  });
  return standIn;
}

export const pageText = (session) => session.execute("return document.body.innerText").catch(() => "(unreadable)");
