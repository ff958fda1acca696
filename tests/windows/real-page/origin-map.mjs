// The one difference between the page in Chromium and the page in WebView2: Chromium can neither
// register nor intercept the app's own scheme (a navigation to balcora://app/ aborts), so the
// harness shows the app at an https origin it intercepts and answers through the shell. Every
// address crosses this mapping at the harness's edge: what the shell sends is turned into the
// page's address, what the page asks for or reports is turned back, so the shell only ever sees
// balcora://app/… as it would on Windows. The scripts the shell injects name the app's origin,
// so their text is mapped the same way before they reach the page.

export const SHELL_ORIGIN = "balcora://app";
// A reserved name (RFC 6761): nothing resolves it, every request to it is intercepted.
export const PAGE_ORIGIN = "https://app.balcora.test";

const mapPrefix = (url, from, to) => (url === from || url.startsWith(from + "/") || url.startsWith(from + "?") ? to + url.slice(from.length) : url);

export const toPage = (url) => mapPrefix(String(url), SHELL_ORIGIN, PAGE_ORIGIN);
export const toShell = (url) => mapPrefix(String(url), PAGE_ORIGIN, SHELL_ORIGIN);
export const isAppPage = (url) => toShell(url) !== String(url);

// The shell's script as the page must see it: the app's origin written as the page's.
export const scriptForPage = (source) => String(source).split(SHELL_ORIGIN).join(PAGE_ORIGIN);
