// The real-page harness: Debian's Chromium driven over its DevTools protocol (playwright-core's
// CDP session), carrying what the Windows executable does to its web view. The page loader
// (page_loader.cpp), loaded by the executable under Wine as WebView2Loader.dll, connects to the
// harness's loopback port (loader-link.mjs) and speaks JSON lines:
//   loader → harness  hello, add-script, remove-script, navigate, reload, post-message,
//                     execute-script, response, navigation-decision, new-window-decision,
//                     save-dialog-answered, bounds, closed
//   harness → loader  request, message, source-changed (the loader raises ContentLoading for a
//                     new document), navigation-starting, new-window, process-failed,
//                     script-added, script-done, save-dialog, close
// The page itself is web-view-page.mjs. When its renderer dies the shell hears ProcessFailed; its
// next navigation or reload gets a new page with the shell's scripts, as WebView2 makes a new
// renderer. A browser that ends is reported too, but nothing re-makes it.

import { spawn } from "node:child_process";
import { createRequire } from "node:module";
import { join, resolve } from "node:path";
import { listenForLoader, waitUntil, withLimit } from "./loader-link.mjs";
import { scaled } from "../../e2e/lib/limits.mjs";
import { PAGE_ORIGIN, toShell } from "./origin-map.mjs";
import { openWebViewPage } from "./web-view-page.mjs";

const root = resolve(new URL("../../..", import.meta.url).pathname);
const { chromium } = createRequire(join(root, "user-fe", "package.json"))("playwright-core");

// Generous for a busy machine: the limits are ways out, not measures, and stretched further by the
// run's factor like the shell's end-to-end tests'.
const LOADER_CONNECT_MS = scaled(120_000);
const SHELL_EXIT_MS = scaled(60_000);
const PAGE_WAIT_MS = scaled(60_000);
const POPUP_DECISION_MS = scaled(10_000);
// The loader gives up looking for a save dialog after its own limit (60 s); this one is longer.
const SAVE_DIALOG_MS = scaled(90_000);

const BROWSER_PROCESS_EXITED = 0;
const RENDER_PROCESS_EXITED = 1;

// The executable under Wine, told the harness's port and this run's token.
const underWine = (program, env) => (port, token) =>
  spawn("wine", [program], {
    env: { ...process.env, ...env, BALCORA_REAL_PAGE_PORT: String(port), BALCORA_REAL_PAGE_TOKEN: token },
    stdio: ["ignore", "ignore", "pipe"],
  });

// Starts Chromium with one page set up as a WebView2 web view, then the executable under Wine
// (`program`, a path Wine can run, with `env` beside ours) with the page loader beside it, and
// waits for the loader to connect. `log` receives what went wrong on the way (none expected).
// `launch(port, token)` starts what connects instead of the executable (the harness's own test) and
// answers a child process (stderr, its exit event, kill).
export async function startRealPage({ program, env = {}, log: report = () => {}, launch = underWine(program, env) }) {
  let closing = false;
  // Once the harness closes, what fails on the way out (the page gone mid-request) is no finding.
  const log = (line) => closing || report(line);
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      // Every frame in the page's own process, so the document scripts reach them all, as
      // WebView2's do; the app reaching the stand-in on loopback from its https origin.
      "--disable-site-isolation-trials",
      "--disable-features=IsolateOrigins,site-per-process,LocalNetworkAccessChecks,BlockInsecurePrivateNetworkRequests,PrivateNetworkAccessSendPreflights",
    ],
  });
  // The tests open the app's pages by path, as at the page's own origin.
  const context = await browser.newContext({ baseURL: PAGE_ORIGIN, locale: "pt-BR", viewport: { width: 1366, height: 768 } });
  context.setDefaultTimeout(PAGE_WAIT_MS);

  // What went over the wire, for the tests: the page's messages to the shell with their sending
  // document, those of frames (which WebView2 keeps off the web view's event), the shell's
  // messages to the page, the navigations and new windows with the shell's verdicts, and the
  // requests with the shell's status (and the bytes a POST carried).
  const seen = { messages: [], frameMessages: [], posts: [], navigations: [], newWindows: [], requests: [] };
  const state = { hello: null, closedByShell: false, viewport: null, crashed: false };
  // The shell's document scripts, in order: `id` is the identifier the shell was given.
  const scripts = [];
  let scriptsAdded = 0;
  const ownPages = new Set();
  let view = null;

  const link = await listenForLoader({ onOperation: (message) => operate(message), log });

  let makingOwnPage = false;
  async function newView() {
    // The context announces our own page as it would a popup: told apart while it is made.
    makingOwnPage = true;
    const made = await openWebViewPage(context, { link, seen, log }).finally(() => (makingOwnPage = false));
    ownPages.add(made.page);
    for (const script of scripts) script.pageId = await made.addScript(script.source);
    if (state.viewport) await made.page.setViewportSize(state.viewport);
    made.page.on("crash", () => {
      state.crashed = true;
      link.send({ ev: "process-failed", kind: RENDER_PROCESS_EXITED });
    });
    made.cdp.on("Page.windowOpen", ({ url, userGesture }) => newWindow(url, userGesture));
    return made;
  }

  // The shell decides; a window it handled itself never stays open, as in WebView2. One it
  // leaves to the web view opens without the shell's handler, as WebView2's default popup does.
  // Chromium announces the window (Page.windowOpen) before the popup's page exists: the popups
  // take the decisions in that order.
  const popupDecisions = [];
  function newWindow(url, userGesture) {
    const shellUrl = toShell(url);
    const decided = link.ask({ ev: "new-window", url: shellUrl, userInitiated: !!userGesture }, { handled: false }).then((decision) => {
      seen.newWindows.push({ url: shellUrl, handled: decision.handled });
      return decision;
    });
    popupDecisions.push(decided);
  }
  context.on("page", async (popup) => {
    if (makingOwnPage || ownPages.has(popup)) return;
    const decided = await waitUntil(() => popupDecisions.shift(), POPUP_DECISION_MS).catch(() => null);
    const decision = decided ? await decided : { handled: false };
    if (decision.handled) await popup.close().catch(() => {});
  });

  // A dead renderer is replaced when the shell next asks the page to load; a reload then loads
  // the address the dead page showed, as WebView2's does.
  async function livingView() {
    if (!state.crashed) return { current: view, replaced: null };
    const dead = view;
    view = await newView();
    state.crashed = false;
    const lastUrl = dead.page.url();
    await dead.page.close().catch(() => {});
    return { current: view, replaced: lastUrl };
  }

  async function operate(message) {
    switch (message.op) {
      case "hello":
        state.hello = message;
        return;
      case "add-script": {
        const script = { id: `script-${++scriptsAdded}`, source: message.source, pageId: null };
        scripts.push(script);
        script.pageId = await view.addScript(script.source);
        return link.send({ ev: "script-added", id: message.id, identifier: script.id });
      }
      case "remove-script": {
        const at = scripts.findIndex((script) => script.id === message.identifier);
        if (at < 0) return;
        const [script] = scripts.splice(at, 1);
        return view.removeScript(script.pageId);
      }
      case "navigate":
        return (await livingView()).current.navigate(message.url);
      case "reload": {
        const { current, replaced } = await livingView();
        return replaced ? current.navigate(toShell(replaced)) : current.reload();
      }
      case "post-message":
        seen.posts.push({ url: toShell(view.page.url()), json: message.json });
        return view.post(message.json);
      case "execute-script": {
        const { ok, json } = await view.execute(message.script);
        return link.send({ ev: "script-done", id: message.id, ok, json });
      }
      case "bounds":
        state.viewport = { width: message.width, height: message.height };
        return view.page.setViewportSize(state.viewport);
      case "closed":
        state.closedByShell = true;
        return;
      default:
        log(`harness: the loader asked for ${JSON.stringify(message.op)}, which the harness does not know`);
    }
  }

  view = await newView();
  browser.on("disconnected", () => link.send({ ev: "process-failed", kind: BROWSER_PROCESS_EXITED }));

  const shell = launch(link.port, link.token);
  let shellErrors = "";
  shell.stderr.on("data", (chunk) => (shellErrors += chunk));
  const exited = new Promise((resolveExit) => shell.once("exit", (code, signal) => resolveExit({ code, signal })));

  // Asks the shell's window to close (as its user would), waits for the executable to end, then
  // stops the browser; answers how the executable ended, or null when it had to be killed.
  async function close() {
    link.send({ ev: "close" });
    closing = true;
    const ended = await withLimit(exited, SHELL_EXIT_MS, "the executable to end").catch(() => {
      shell.kill("SIGKILL");
      return null;
    });
    link.close();
    await browser.close().catch(() => {});
    return ended;
  }

  const endedEarly = exited.then((end) => {
    throw new Error(`the executable ended (${JSON.stringify(end)}) before its web view connected: ${shellErrors}`);
  });
  endedEarly.catch(() => {});
  try {
    await withLimit(Promise.race([link.connected, endedEarly]), LOADER_CONNECT_MS, "the page loader to connect");
  } catch (error) {
    await close();
    throw error;
  }
  return {
    // The page the shell's web view shows now (a new one after its renderer died).
    get page() {
      return view.page;
    },
    get cdp() {
      return view.cdp;
    },
    context,
    seen,
    state,
    exited,
    shellErrors: () => shellErrors,
    // Has the shell's save dialog answered as its user would: `path` typed as the file name and
    // Save pressed, or Cancel pressed for null. Waits for the dialog to show; answers what it
    // showed ({shown, title, name, type, ownedByWindow}).
    answerSaveDialog: (path) =>
      link.ask({ ev: "save-dialog", ...(path === null ? {} : { path }) }, { shown: false }, SAVE_DIALOG_MS).then(
        ({ op, id, ...dialog }) => dialog,
      ),
    close,
  };
}
