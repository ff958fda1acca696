// Inside the shell there is no browser around the page: no address bar to come back from a
// reload, no tabs for links to open in, no "view source" worth offering. These handlers keep the
// page an application: outside links go to the system's browser, and the reload, history,
// printing-the-page and developer keys and the page's context menu are switched off.

const EXTERNAL_SCHEMES = /^(https?|mailto|tel):/i;

// The href a click should hand to the system instead of navigating, or null to let it be.
function externalLinkFor(event: MouseEvent, pageOrigin: string): string | null {
  if (event.defaultPrevented || event.button !== 0) return null;
  const target = event.target;
  const start = target instanceof Element ? target : target instanceof Node ? target.parentElement : null;
  const link = start?.closest("a[href], area[href]");
  if (!link || link.hasAttribute("download")) return null;
  const href = link.getAttribute("href") ?? "";
  if (!EXTERNAL_SCHEMES.test(href)) return null;
  let origin: string;
  try {
    origin = new URL(href).origin;
  } catch {
    return null;
  }
  return link.getAttribute("target") === "_blank" || origin !== pageOrigin ? href : null;
}

const CTRL_KEYS = new Set(["r", "p", "u", "s", "o", "n", "j"]);
const CTRL_SHIFT_KEYS = new Set(["i", "c", "r", "n"]);
const PLAIN_KEYS = new Set(["F5", "F12", "BrowserBack", "BrowserForward"]);

function isBlockedShortcut(event: KeyboardEvent): boolean {
  if (PLAIN_KEYS.has(event.key)) return true;
  if (event.altKey && (event.key === "ArrowLeft" || event.key === "ArrowRight")) return true;
  if (!event.ctrlKey && !event.metaKey) return false;
  const key = event.key.toLowerCase();
  return CTRL_KEYS.has(key) || (event.shiftKey && CTRL_SHIFT_KEYS.has(key));
}

// Editable fields keep their menu: it is where people paste.
function allowsContextMenu(target: EventTarget | null): boolean {
  const start = target instanceof Element ? target : target instanceof Node ? target.parentElement : null;
  return start?.closest('input, textarea, [contenteditable=""], [contenteditable="true" i]') != null;
}

export interface ShellHandlerOptions {
  devToolsEnabled: boolean;
  openExternal(url: string): Promise<void>;
}

export function installShellHandlers(doc: Document, options: ShellHandlerOptions): void {
  doc.addEventListener(
    "click",
    (event) => {
      const href = externalLinkFor(event, doc.location.origin);
      if (href === null) return;
      event.preventDefault();
      options.openExternal(href).catch((error: unknown) => console.error("openExternal", href, error));
    },
    true,
  );
  if (options.devToolsEnabled) return;
  doc.addEventListener(
    "keydown",
    (event) => {
      if (isBlockedShortcut(event)) event.preventDefault();
    },
    true,
  );
  doc.addEventListener("contextmenu", (event) => {
    if (!allowsContextMenu(event.target)) event.preventDefault();
  });
}
