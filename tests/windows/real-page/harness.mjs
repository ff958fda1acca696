// The real-page harness: Debian's Chromium driven over its DevTools protocol (playwright-core's
// CDP session), carrying what the Windows executable does to its web view. The page loader
// (page_loader.cpp), loaded by the executable under Wine as WebView2Loader.dll, connects to the
// harness's loopback port and speaks JSON lines:
//   loader → harness  hello, add-script, remove-script, navigate, reload, post-message,
//                     execute-script, response, navigation-decision, new-window-decision, bounds, closed
//   harness → loader  request, message, source-changed, navigation-starting, new-window,
//                     process-failed, script-added, script-done, close
// The page's requests to the app's origin wait (Fetch.requestPaused) until the shell's resource
// handler answers them; documents of any origin wait for the shell's NavigationStarting verdict.
// Every wait here has a limit: a loader that never answers fails the request, not the test run.

import { spawn } from "node:child_process";
import { once } from "node:events";
import { createRequire } from "node:module";
import { createServer } from "node:net";
import { join, resolve } from "node:path";
import { PAGE_ORIGIN, isAppPage, scriptForPage, toPage, toShell } from "./origin-map.mjs";
import { BINDING, DELIVER, webviewShim } from "./webview-shim.mjs";

const root = resolve(new URL("../../..", import.meta.url).pathname);
const { chromium } = createRequire(join(root, "user-fe", "package.json"))("playwright-core");

// Generous for a busy machine: the limits are ways out, not measures.
const LOADER_CONNECT_MS = 120_000;
const SHELL_ANSWER_MS = 60_000;
const SHELL_EXIT_MS = 60_000;

const RENDER_PROCESS_EXITED = 1;
const BROWSER_PROCESS_EXITED = 0;

function withLimit(promise, ms, what) {
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`gave up after ${ms / 1000} s waiting for ${what}`)), ms);
  });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

function headerPairs(text) {
  return String(text ?? "")
    .split(/\r?\n/)
    .map((line) => line.match(/^([^:]+):\s?(.*)$/))
    .filter(Boolean)
    .map(([, name, value]) => ({ name: name.trim(), value }));
}

function requestBody(request) {
  if (request.postDataEntries?.length) {
    return Buffer.concat(request.postDataEntries.map((entry) => Buffer.from(entry.bytes ?? "", "base64"))).toString("base64");
  }
  if (request.postData !== undefined) return Buffer.from(request.postData, "utf8").toString("base64");
  return undefined;
}

// Starts Chromium with one page set up as a WebView2 web view, then the executable under Wine
// with the page loader beside it, and waits for the loader to connect. `program` is the
// executable's path (a Unix path Wine can run), `env` what it runs with beside ours.
export async function startRealPage({ program, env = {}, log: report = () => {} }) {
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
  // Generous for a busy machine: Wine, the shell and Chromium share it with other runs.
  context.setDefaultTimeout(60_000);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);

  const state = {
    mainFrame: null,
    frameUrls: new Map(),
    contextFrames: new Map(),
    link: null,
    hello: null,
    closedByShell: false,
    closing: false,
    // Popups the shell handled itself: none of them stays open.
    closePopupsFor: new Set(),
  };
  // What went over the wire, for the tests: the page's messages to the shell, with their
  // sending document, and those of frames that WebView2 keeps off the web view's event.
  const seen = { messages: [], frameMessages: [], navigations: [], newWindows: [], requests: [] };
  const waiting = new Map();
  let nextId = 0;
  // Once the harness closes, what fails on the way out (the page gone mid-request) is no finding.
  const log = (line) => state.closing || report(line);

  const send = (message) => {
    if (state.link && !state.link.destroyed) state.link.write(JSON.stringify(message) + "\n");
  };
  // Asks the loader and waits for its answer to this id (or gives `fallback` at the limit).
  function ask(message, fallback) {
    const id = ++nextId;
    const answered = new Promise((resolveAnswer) => waiting.set(id, resolveAnswer));
    send({ ...message, id });
    const what = `the shell's answer to ${message.ev} ${message.url ?? ""}`;
    return withLimit(answered, SHELL_ANSWER_MS, what).then(
      (answer) => answer ?? fallback,
      (error) => {
        waiting.delete(id);
        log(`harness: ${error.message}`);
        return fallback;
      },
    );
  }
  const frameUrl = (frameId) => {
    const url = state.frameUrls.get(frameId);
    return url === undefined ? "about:blank" : url;
  };

  // The page side first, so the first document the shell opens has all of it.
  await cdp.send("Page.enable");
  await cdp.send("Runtime.enable");
  await cdp.send("Runtime.addBinding", { name: BINDING });
  await cdp.send("Page.addScriptToEvaluateOnNewDocument", { source: webviewShim });
  const { frameTree } = await cdp.send("Page.getFrameTree");
  state.mainFrame = frameTree.frame.id;
  state.frameUrls.set(state.mainFrame, frameTree.frame.url);

  cdp.on("Page.frameNavigated", ({ frame }) => {
    const url = frame.url + (frame.urlFragment ?? "");
    state.frameUrls.set(frame.id, url);
    if (frame.parentId) return;
    state.mainFrame = frame.id;
    send({ ev: "source-changed", url: toShell(url), newDocument: true });
  });
  cdp.on("Page.navigatedWithinDocument", ({ frameId, url }) => {
    state.frameUrls.set(frameId, url);
    if (frameId === state.mainFrame) send({ ev: "source-changed", url: toShell(url), newDocument: false });
  });
  cdp.on("Runtime.executionContextCreated", ({ context: created }) => {
    if (created.auxData?.frameId) state.contextFrames.set(created.id, created.auxData.frameId);
  });
  cdp.on("Runtime.executionContextDestroyed", ({ executionContextId }) => state.contextFrames.delete(executionContextId));
  cdp.on("Runtime.bindingCalled", ({ name, payload, executionContextId }) => {
    if (name !== BINDING) return;
    const frameId = state.contextFrames.get(executionContextId);
    const source = toShell(frameUrl(frameId));
    // The web view's own event carries the top document's messages; a frame's go to its frame
    // object, which nothing here listens to.
    if (frameId !== state.mainFrame) {
      seen.frameMessages.push({ source, json: payload });
      return;
    }
    seen.messages.push({ source, json: payload });
    send({ ev: "message", source, json: payload });
  });
  cdp.on("Inspector.targetCrashed", () => send({ ev: "process-failed", kind: RENDER_PROCESS_EXITED }));
  browser.on("disconnected", () => send({ ev: "process-failed", kind: BROWSER_PROCESS_EXITED }));
  cdp.on("Page.windowOpen", async ({ url, userGesture }) => {
    const shellUrl = toShell(url);
    const decision = await ask({ ev: "new-window", url: shellUrl, userInitiated: !!userGesture }, { handled: false });
    seen.newWindows.push({ url: shellUrl, handled: decision.handled });
    // Handled without a window of the shell's: none opens, as in WebView2.
    if (decision.handled) {
      for (const other of context.pages()) if (other !== page && other.url() === url) await other.close().catch(() => {});
      state.closePopupsFor.add(url);
    }
  });
  context.on("page", async (popup) => {
    if (popup === page) return;
    await popup.waitForLoadState("commit").catch(() => {});
    if (state.closePopupsFor.has(popup.url())) await popup.close().catch(() => {});
  });

  await cdp.send("Fetch.enable", {
    patterns: [
      { urlPattern: `${PAGE_ORIGIN}/*`, requestStage: "Request" },
      { urlPattern: "*", resourceType: "Document", requestStage: "Request" },
    ],
  });
  cdp.on("Fetch.requestPaused", (paused) =>
    void pausedRequest(paused).catch((error) => {
      // The page let go of the request meanwhile (it left the document): nobody waits for it.
      if (!/Invalid InterceptionId/.test(error.message)) log(`harness: ${error.message}`);
    }),
  );

  async function pausedRequest({ requestId, request, frameId, resourceType }) {
    const url = toShell(request.url);
    if (resourceType === "Document") {
      const frame = frameId !== undefined && frameId !== state.mainFrame;
      const decision = await ask({ ev: "navigation-starting", url, frame, userInitiated: false, redirected: false }, { cancel: false });
      seen.navigations.push({ url, frame, cancelled: decision.cancel });
      if (decision.cancel) return cdp.send("Fetch.failRequest", { requestId, errorReason: "Aborted" });
    }
    if (!isAppPage(request.url)) return cdp.send("Fetch.continueRequest", { requestId });
    const answer = await ask(
      { ev: "request", url, method: request.method, headers: Object.entries(request.headers ?? {}), body: requestBody(request), resourceType },
      { handled: false },
    );
    seen.requests.push({ url, method: request.method, status: answer.handled ? answer.status : null });
    if (!answer.handled) return cdp.send("Fetch.failRequest", { requestId, errorReason: "Failed" });
    return cdp.send("Fetch.fulfillRequest", {
      requestId,
      responseCode: answer.status,
      ...(answer.reason ? { responsePhrase: answer.reason } : {}),
      responseHeaders: headerPairs(answer.headers),
      body: answer.body ?? "",
    });
  }

  // The loader's operations on the page.
  async function operate(message) {
    switch (message.op) {
      case "hello":
        state.hello = message;
        return;
      case "add-script": {
        const { identifier } = await cdp.send("Page.addScriptToEvaluateOnNewDocument", { source: scriptForPage(message.source) });
        return send({ ev: "script-added", id: message.id, identifier });
      }
      case "remove-script":
        return cdp.send("Page.removeScriptToEvaluateOnNewDocument", { identifier: message.identifier });
      case "navigate":
        return cdp.send("Page.navigate", { url: toPage(message.url) });
      case "reload":
        return cdp.send("Page.reload");
      case "post-message":
        // Only the top document hears the shell; a document on its way out misses it, as in WebView2.
        return cdp.send("Runtime.evaluate", { expression: `globalThis.${DELIVER}?.(${message.json})` }).catch(() => {});
      case "execute-script": {
        const result = await cdp.send("Runtime.evaluate", { expression: message.script, returnByValue: true }).catch((error) => ({ error }));
        const ok = !result.error && !result.exceptionDetails;
        const json = ok ? JSON.stringify(result.result?.value) ?? "null" : "null";
        return send({ ev: "script-done", id: message.id, ok, json });
      }
      case "bounds":
        return page.setViewportSize({ width: message.width, height: message.height });
      case "closed":
        state.closedByShell = true;
        return;
      default: {
        const resolveAnswer = waiting.get(message.id);
        if (!resolveAnswer) return;
        waiting.delete(message.id);
        return resolveAnswer(message);
      }
    }
  }

  const server = createServer();
  server.listen(0, "127.0.0.1");
  await once(server, "listening");
  const connected = new Promise((resolveConnected) => {
    server.once("connection", (socket) => {
      state.link = socket;
      socket.setEncoding("utf8");
      let buffer = "";
      socket.on("data", (chunk) => {
        buffer += chunk;
        for (let end = buffer.indexOf("\n"); end >= 0; end = buffer.indexOf("\n")) {
          const line = buffer.slice(0, end);
          buffer = buffer.slice(end + 1);
          let message;
          try {
            message = JSON.parse(line);
          } catch {
            log(`harness: the loader sent what is not JSON: ${line.slice(0, 200)}`);
            continue;
          }
          void operate(message).catch((error) => log(`harness: ${message.op} failed: ${error.message}`));
        }
      });
      socket.on("error", () => {});
      resolveConnected();
    });
  });

  const shell = spawn("wine", [program], {
    env: { ...process.env, ...env, BALCORA_REAL_PAGE_PORT: String(server.address().port) },
    stdio: ["ignore", "ignore", "pipe"],
  });
  let shellErrors = "";
  shell.stderr.on("data", (chunk) => (shellErrors += chunk));
  const exited = new Promise((resolveExit) => shell.once("exit", (code, signal) => resolveExit({ code, signal })));

  async function close() {
    send({ ev: "close" });
    state.closing = true;
    const ended = await withLimit(exited, SHELL_EXIT_MS, "the executable to end").catch(() => {
      shell.kill("SIGKILL");
      return null;
    });
    state.link?.destroy();
    // Whatever still waits for the shell will never hear from it.
    for (const resolveAnswer of waiting.values()) resolveAnswer(null);
    waiting.clear();
    server.close();
    await browser.close().catch(() => {});
    return ended;
  }

  try {
    await withLimit(Promise.race([connected, exited.then((end) => Promise.reject(new Error(`the executable ended (${JSON.stringify(end)}) before its web view connected: ${shellErrors}`)))]), LOADER_CONNECT_MS, "the page loader to connect");
  } catch (error) {
    await close();
    throw error;
  }
  return { page, context, cdp, seen, state, exited, shellErrors: () => shellErrors, close };
}
