// One Chromium page set up as the shell's WebView2 web view, over its own CDP session:
// - the web view's message channel in every document and frame (webview-shim.mjs), with each
//   message's sending document told by the frame it ran in; only the top document's reach the
//   shell, as on the web view's own event;
// - every request to the app's origin paused (Fetch.requestPaused) until the shell's resource
//   handler answers it, and every document of any origin until the shell's NavigationStarting
//   verdict (FrameNavigationStarting for frames), told whether the user's gesture started it;
// - the shell's document scripts, navigation, messages and scripts to run carried to the page.
// A page whose renderer died is replaced by a new one, given the same scripts (harness.mjs).

import { PAGE_ORIGIN, isAppPage, scriptForPage, toPage, toShell } from "./origin-map.mjs";
import { BINDING, DELIVER, webviewShim } from "./webview-shim.mjs";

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

// `link`: the loader's line (send, ask); `seen`: what the tests read of the traffic.
export async function openWebViewPage(context, { link, seen, log }) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const frameUrls = new Map();
  const contextFrames = new Map();
  let mainFrame = null;
  const frameUrl = (frameId) => frameUrls.get(frameId) ?? "about:blank";

  await cdp.send("Page.enable");
  await cdp.send("Runtime.enable");
  // Whether the user's gesture started each document request (a click, or a script running from
  // one), as Chromium records it: WebView2's IsUserInitiated. Chromium announces a request before
  // it pauses it, under the same network id.
  const userGestures = new Map();
  await cdp.send("Network.enable");
  cdp.on("Network.requestWillBeSent", ({ requestId, type, hasUserGesture }) => {
    if (type === "Document") userGestures.set(requestId, hasUserGesture === true);
  });
  await cdp.send("Runtime.addBinding", { name: BINDING });
  await cdp.send("Page.addScriptToEvaluateOnNewDocument", { source: webviewShim });
  const { frameTree } = await cdp.send("Page.getFrameTree");
  mainFrame = frameTree.frame.id;
  frameUrls.set(mainFrame, frameTree.frame.url);

  cdp.on("Page.frameNavigated", ({ frame }) => {
    const url = frame.url + (frame.urlFragment ?? "");
    frameUrls.set(frame.id, url);
    if (frame.parentId) return;
    mainFrame = frame.id;
    link.send({ ev: "source-changed", url: toShell(url), newDocument: true });
  });
  cdp.on("Page.navigatedWithinDocument", ({ frameId, url }) => {
    frameUrls.set(frameId, url);
    if (frameId === mainFrame) link.send({ ev: "source-changed", url: toShell(url), newDocument: false });
  });
  cdp.on("Runtime.executionContextCreated", ({ context: created }) => {
    if (created.auxData?.frameId) contextFrames.set(created.id, created.auxData.frameId);
  });
  cdp.on("Runtime.executionContextDestroyed", ({ executionContextId }) => contextFrames.delete(executionContextId));
  cdp.on("Runtime.bindingCalled", ({ name, payload, executionContextId }) => {
    if (name !== BINDING) return;
    const frameId = contextFrames.get(executionContextId);
    const source = toShell(frameUrl(frameId));
    // A frame's messages go to its frame object in WebView2, which nothing here listens to.
    if (frameId !== mainFrame) {
      seen.frameMessages.push({ source, json: payload });
      return;
    }
    seen.messages.push({ source, json: payload });
    link.send({ ev: "message", source, json: payload });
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
      if (!/Invalid InterceptionId|has been closed/.test(error.message)) log(`harness: ${error.message}`);
    }),
  );

  async function pausedRequest({ requestId, networkId, request, frameId, resourceType }) {
    const url = toShell(request.url);
    if (resourceType === "Document") {
      const frame = frameId !== undefined && frameId !== mainFrame;
      const userInitiated = userGestures.get(networkId) ?? false;
      userGestures.delete(networkId);
      const decision = await link.ask({ ev: "navigation-starting", url, frame, userInitiated, redirected: false }, { cancel: false });
      seen.navigations.push({ url, frame, userInitiated, cancelled: decision.cancel });
      if (decision.cancel) return cdp.send("Fetch.failRequest", { requestId, errorReason: "Aborted" });
    }
    if (!isAppPage(request.url)) return cdp.send("Fetch.continueRequest", { requestId });
    const body = requestBody(request);
    const answer = await link.ask(
      { ev: "request", url, method: request.method, headers: Object.entries(request.headers ?? {}), body, resourceType },
      { handled: false },
    );
    // One still on its way when the harness closed is no answer of the shell's.
    if (!answer.closed) {
      seen.requests.push({ url, method: request.method, status: answer.handled ? answer.status : null, ...(body === undefined ? {} : { body }) });
    }
    if (!answer.handled) return cdp.send("Fetch.failRequest", { requestId, errorReason: "Failed" });
    return cdp.send("Fetch.fulfillRequest", {
      requestId,
      responseCode: answer.status,
      ...(answer.reason ? { responsePhrase: answer.reason } : {}),
      responseHeaders: headerPairs(answer.headers),
      body: answer.body ?? "",
    });
  }

  return {
    page,
    cdp,
    addScript: async (source) => (await cdp.send("Page.addScriptToEvaluateOnNewDocument", { source: scriptForPage(source) })).identifier,
    removeScript: (identifier) => cdp.send("Page.removeScriptToEvaluateOnNewDocument", { identifier }),
    navigate: (url) => cdp.send("Page.navigate", { url: toPage(url) }),
    reload: () => cdp.send("Page.reload"),
    // Only the top document hears the shell; a document on its way out misses it, as in WebView2.
    post: (json) => cdp.send("Runtime.evaluate", { expression: `globalThis.${DELIVER}?.(${json})` }).catch(() => {}),
    async execute(script) {
      const result = await cdp.send("Runtime.evaluate", { expression: script, returnByValue: true }).catch((error) => ({ error }));
      const ok = !result.error && !result.exceptionDetails;
      return { ok, json: ok ? JSON.stringify(result.result?.value) ?? "null" : "null" };
    },
  };
}
