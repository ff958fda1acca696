// The web view's local database across a full page load: a page left behind must not keep the
// next one from writing. A page kept aside in a back/forward cache stays alive, suspended,
// with its database transactions still open, and the next page's writes wait on them for ever.

import { test, after } from "node:test";
import assert from "node:assert/strict";
import { scaled } from "./lib/limits.mjs";
import { homeTracker, startShell } from "./lib/shell.mjs";

const home = homeTracker(after);

// Opens the database `probe` with its one store; the text of an async function body.
const openProbe = `const db = await new Promise((resolve, reject) => {
    const open = indexedDB.open("probe", 1);
    open.onupgradeneeded = () => open.result.createObjectStore("s");
    open.onsuccess = () => resolve(open.result);
    open.onerror = () => reject(open.error);
  });`;

test("a full page load ends the last page's open database transaction", async () => {
  const shell = await startShell(home());
  try {
    const { session } = shell;
    await session.request("POST", "/url", { url: "balcora://app/login/" });
    await session.waitFor("return location.pathname === '/login/' && document.readyState === 'complete'");
    // A transaction that never ends while its page lives: every write asks for the next one.
    const started = await session.evaluate(`${openProbe}
      const store = db.transaction("s", "readwrite").objectStore("s");
      let n = 0;
      const next = () => { store.put(n, "busy").onsuccess = () => { n += 1; next(); }; };
      next();
      window.__busy = true;
      return true;`);
    assert.deepEqual(started, { value: true });

    await session.request("POST", "/url", { url: "balcora://app/forgot/" });
    await session.waitFor("return location.pathname === '/forgot/' && document.readyState === 'complete' && !window.__busy");
    const written = await session.evaluate(`${openProbe}
      const [limitMs] = args;
      return await new Promise((resolve) => {
        const timer = setTimeout(() => resolve("still waiting after " + limitMs + " ms"), limitMs);
        const tx = db.transaction("s", "readwrite");
        tx.objectStore("s").put("next page", "mark");
        tx.oncomplete = () => { clearTimeout(timer); resolve("written"); };
        tx.onerror = () => { clearTimeout(timer); resolve("failed: " + tx.error); };
      });`, scaled(10_000));
    assert.deepEqual(written, { value: "written" });
  } finally {
    await shell.stop();
  }
});
