// Which link clicks go to the desktop's default browser. Two handlers take part, as in use: the
// shell's injected script (target "_blank", or Ctrl/Shift, without Alt/Meta) and the
// interface's own one, which also sends links to another origin. The default handler for
// http(s), mailto and tel is a small recorder registered in the test's own XDG folders, so the
// whole road (page → bridge → opener → GIO) is the real one.

import { test, after } from "node:test";
import assert from "node:assert/strict";
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { join } from "node:path";
import { makeHome, startShell } from "./lib/shell.mjs";
import { waitUntil } from "./lib/wait.mjs";

const h = makeHome();
after(() => h.remove());

function installRecorder(home) {
  const opened = join(home.root, "opened.txt");
  const script = join(home.root, "record-url");
  writeFileSync(script, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`);
  chmodSync(script, 0o755);
  const apps = join(home.env.XDG_DATA_HOME, "applications");
  mkdirSync(apps, { recursive: true });
  writeFileSync(
    join(apps, "recorder.desktop"),
    `[Desktop Entry]\nType=Application\nName=Recorder\nExec=${script} %u\n` +
      "MimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;x-scheme-handler/tel;\n",
  );
  writeFileSync(
    join(home.env.XDG_CONFIG_HOME, "mimeapps.list"),
    "[Default Applications]\n" +
      ["http", "https", "mailto", "tel", "file"].map((s) => `x-scheme-handler/${s}=recorder.desktop`).join("\n") +
      "\n",
  );
  return () => (existsSync(opened) ? readFileSync(opened, "utf8").trim().split("\n").filter(Boolean) : []);
}

// Clicks a link built from `attrs` with the given mouse-event options. A listener added after
// the shell's own one cancels the page's navigation, so the window never leaves the app.
const click = `
  const [attrs, options] = args;
  const a = document.createElement("a");
  for (const [k, v] of Object.entries(attrs)) a.setAttribute(k, v);
  a.textContent = "link";
  document.body.appendChild(a);
  addEventListener("click", (e) => e.preventDefault(), { once: true });
  a.dispatchEvent(new MouseEvent("click", { bubbles: true, cancelable: true, composed: true, ...options }));
  a.remove();`;

// A link that does go out, clicked after the ones under test: once the browser has it, a link
// that should have stayed behind would have arrived before it.
const LAST_LINK = "https://example.com/last";
async function sendLastLink(session, opened) {
  const answer = await session.evaluate(click, { href: LAST_LINK, target: "_blank" }, { button: 0 });
  assert.equal(answer.error, undefined, JSON.stringify(answer));
  await waitUntil(`${LAST_LINK} to reach the browser`, () => opened().includes(LAST_LINK), { seen: opened });
  assert.equal(opened().at(-1), LAST_LINK, "nothing arrived after the last link");
}

test("link clicks reach the default browser only as the page script says", async () => {
  const opened = installRecorder(h);
  const shell = await startShell(h);
  try {
    const { session } = shell;
    const cases = [
      // [attributes, mouse options, sent to the browser?]
      [{ href: "https://example.com/a", target: "_blank" }, { button: 0 }, true],
      [{ href: "https://example.com/b", target: "_blank" }, { button: 1 }, false],
      // With Alt or Meta the shell's script stays out; the interface still sends a link that
      // opens a new window.
      [{ href: "https://example.com/c", target: "_blank" }, { button: 0, altKey: true }, true],
      [{ href: "https://example.com/d", target: "_blank" }, { button: 0, metaKey: true }, true],
      [{ href: "http://example.com/e" }, { button: 0, ctrlKey: true }, true],
      [{ href: "mailto:loja@example.com" }, { button: 0, shiftKey: true }, true],
      [{ href: "tel:+5511999990000", target: "_blank" }, { button: 0 }, true],
      [{ href: "file:///etc/passwd", target: "_blank" }, { button: 0 }, false],
      [{ href: "file:///etc/passwd" }, { button: 0, ctrlKey: true }, false],
      // Another origin leaves the app even in the same window (the interface's rule).
      [{ href: "https://example.com/f" }, { button: 0 }, true],
      [{ href: "/index.html", target: "_blank" }, { button: 0 }, false],
    ];
    for (const [attrs, options] of cases) {
      const answer = await session.evaluate(click, attrs, options);
      assert.equal(answer.error, undefined, JSON.stringify(answer));
    }
    const expected = cases.filter(([, , sent]) => sent).map(([attrs]) => new URL(attrs.href).toString().replace(/\/$/, ""));
    const received = () => opened().map((u) => u.replace(/\/$/, ""));
    await waitUntil("every link meant for the browser to reach it", () => expected.every((u) => received().includes(u)), {
      seen: received,
    });
    await sendLastLink(session, opened);
    assert.deepEqual(received().slice(0, -1).sort(), expected.sort());
    assert.equal(await session.execute("return location.origin"), "balcora://app", "the window stays in the app");
  } finally {
    await shell.stop();
  }
});

test("a link already handled by the page is left alone", async () => {
  const home = makeHome();
  const opened = installRecorder(home);
  const shell = await startShell(home);
  try {
    await shell.session.evaluate(`
      const a = document.createElement("a");
      a.href = "https://example.com/handled"; a.target = "_blank";
      // Handled first thing on the way down, before either link handler sees it.
      addEventListener("click", (e) => e.preventDefault(), { capture: true, once: true });
      document.body.appendChild(a);
      a.dispatchEvent(new MouseEvent("click", { bubbles: true, cancelable: true, button: 0 }));`);
    await sendLastLink(shell.session, opened);
    assert.deepEqual(opened(), [LAST_LINK]);
  } finally {
    await shell.stop();
    home.remove();
  }
});

test("a page that navigates itself elsewhere leaves the window on its page; the address goes to the browser", async () => {
  const home = makeHome();
  const opened = installRecorder(home);
  const shell = await startShell(home);
  try {
    const { session } = shell;
    // A mark on this very document: any navigation, even inside the app, would lose it (the
    // interface's own moves between its pages keep the document).
    await session.execute("window.__stayed = true;");
    const attempts = [
      ["https://example.com/refresh", `const m = document.createElement("meta"); m.httpEquiv = "refresh";
         m.content = "0;url=https://example.com/refresh"; document.head.appendChild(m);`],
      ["https://example.com/location", `location.href = "https://example.com/location";`],
      ["https://example.com/form", `const f = document.createElement("form"); f.method = "post";
         f.action = "https://example.com/form"; document.body.appendChild(f); f.submit();`],
      // Neither a web address nor ours: nowhere at all.
      [null, `location.href = "file:///etc/passwd";`],
    ];
    // One at a time: a newer navigation of the same document cancels one still on its way to the
    // shell's policy, as in any browser, so each web address reaches the browser before the next
    // attempt starts. The file address, last, goes nowhere: the link after it is the next thing
    // the browser hears.
    for (const [url, script] of attempts) {
      const answer = await session.evaluate(script);
      assert.equal(answer.error, undefined, JSON.stringify(answer));
      if (url !== null) await waitUntil(`${url} to reach the browser`, () => opened().includes(url), { seen: opened });
    }
    const expected = attempts.map(([url]) => url).filter(Boolean);
    await sendLastLink(session, opened);
    assert.deepEqual(opened().slice(0, -1).sort(), expected.sort(), "the file address went nowhere");
    assert.equal(await session.execute("return location.origin"), "balcora://app");
    assert.equal(await session.execute("return window.__stayed === true && !!window.__BALCORA__"), true);
  } finally {
    await shell.stop();
    home.remove();
  }
});

// The ERP's authorisation: a click, the back-end's answer, then location.assign to the address
// it gave; the ERP's pages send the window back to the app when they are done.
test("the interface's own move elsewhere after the user's click is followed, and back into the app", async () => {
  const home = makeHome();
  const opened = installRecorder(home);
  const returnTo = "balcora://app/settings/?tab=integracoes&bling=ok";
  let startsAsked = 0;
  const server = createServer((request, response) => {
    if (request.url === "/start") {
      startsAsked += 1;
      response.writeHead(200, { "content-type": "application/json", "access-control-allow-origin": "*" });
      response.end(JSON.stringify({ url: `http://127.0.0.1:${server.address().port}/authorize` }));
      return;
    }
    response.writeHead(200, { "content-type": "text/html; charset=utf-8" });
    response.end(`<!doctype html><title>ERP</title><script>setTimeout(() => { location.href = ${JSON.stringify(returnTo)}; }, 300);</script>`);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const shell = await startShell(home);
  try {
    const { session } = shell;
    const start = `http://127.0.0.1:${server.address().port}/start`;
    // The start page forwards to the sign-in page, whose first render can still sweep away a
    // button put in before it (seen on a loaded machine after the sign-in form was there): the
    // button is put in again, and clicked again, whenever it is gone before its click was followed.
    await session.waitFor("return location.pathname === '/login/' && !!document.querySelector('#login-email')");
    const putButton = async () => {
      await session.execute(`
        if (document.querySelector("#conectar")) return;
        const button = document.createElement("button");
        button.id = "conectar"; button.textContent = "Conectar";
        button.style = "position: fixed; top: 10px; left: 10px; z-index: 99999; width: 200px; height: 60px";
        button.addEventListener("click", async () => {
          const { url } = await (await fetch(arguments[0])).json();
          window.location.assign(url);
        });
        document.body.appendChild(button);`, start);
      const found = await session.request("POST", "/element", { using: "css selector", value: "#conectar" }).catch(() => null);
      return found ? Object.values(found)[0] : null;
    };
    const buttonThere = () => session.execute("return !!document.querySelector('#conectar')").catch(() => null);
    const address = () => session.request("GET", "/url").catch(() => null);
    const authorize = `http://127.0.0.1:${server.address().port}/authorize`;
    // WebKit keeps the click's gesture across the request for a limited time only; on a loaded
    // machine the answer can come after it, and the shell then rightly sends the address to the
    // browser instead. Such a click is tried again, so the test shows that a click in time is
    // followed rather than how fast this machine is.
    for (let attempt = 1; ; attempt++) {
      const sentOutside = opened().length;
      const element = await putButton();
      if (element) await session.request("POST", `/element/${element}/click`, {}).catch(() => null);
      const outcome = await waitUntil(
        "the window to reach the ERP's page, or the address to reach the browser",
        async () => {
          if ((await address())?.endsWith("/authorize")) return "followed";
          if (opened().length > sentOutside) return "outside";
          // Still in the app without the button: the page was rendered or loaded again, and the
          // click, or the request and the move it started, went with the old one.
          return (await buttonThere()) === false ? "gone" : null;
        },
        { seen: async () => ({ address: await address(), button: await buttonThere(), startsAsked }) },
      );
      if (outcome === "followed") break;
      assert.ok(attempt < 5, `no click was followed in five (the last: ${outcome})`);
    }
    await waitUntil("the ERP's page to send the window back", async () => (await address()) === returnTo, { seen: address });
    await session.waitFor("return document.readyState === 'complete' && !!window.__BALCORA__");
    assert.ok(opened().every((url) => url === authorize), `only the late clicks' address went to the browser: ${opened()}`);
  } finally {
    await shell.stop();
    server.close();
    home.remove();
  }
});
