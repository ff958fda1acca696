// What WebView2 puts into every document and frame before any other script: the page's end of its
// message channel, `window.chrome.webview`. postMessage serialises the message as JSON, as WebView2
// does, and hands it to the harness through a DevTools binding, which reports the sending frame
// itself (the page cannot name its own source); messages from the shell arrive as `message` events
// whose `data` is the parsed JSON. The binding's global is taken away at once, so page scripts
// reach the channel only through `chrome.webview`.

export const BINDING = "__balcoraRealPagePost";
export const DELIVER = "__balcoraRealPageDeliver";

export const webviewShim = `(() => {
  const post = globalThis[${JSON.stringify(BINDING)}];
  if (typeof post !== "function") return;
  delete globalThis[${JSON.stringify(BINDING)}];
  class WebView extends EventTarget {
    postMessage(message) {
      const json = JSON.stringify(message);
      if (json === undefined) throw new TypeError("the message cannot be serialised as JSON");
      post(json);
    }
  }
  const webview = new WebView();
  if (!globalThis.chrome) Object.defineProperty(globalThis, "chrome", { value: {}, configurable: true });
  Object.defineProperty(globalThis.chrome, "webview", { value: webview, configurable: false });
  Object.defineProperty(globalThis, ${JSON.stringify(DELIVER)}, {
    value: (data) => webview.dispatchEvent(new MessageEvent("message", { data })),
    enumerable: false,
  });
})();`;
