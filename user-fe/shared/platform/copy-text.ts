// Puts a text on the clipboard. A text still being built (a link asked of the server) is handed
// over as a promise, so the copy starts inside the user's click, which browsers require.

async function copyPlain(text: string): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return copyThroughTextArea(text);
  }
}

// Older engines and pages without the Clipboard API: the document's copy command on a hidden area.
function copyThroughTextArea(text: string): boolean {
  try {
    const area = document.createElement("textarea");
    area.value = text;
    area.readOnly = true;
    area.style.position = "fixed";
    area.style.top = "0";
    area.style.left = "0";
    area.style.opacity = "0";
    document.body.appendChild(area);
    area.select();
    try {
      return document.execCommand("copy");
    } finally {
      area.remove();
    }
  } catch {
    return false;
  }
}

export async function copyText(text: string | Promise<string>): Promise<boolean> {
  if (typeof text === "string") return copyPlain(text);
  const clipboard = typeof navigator === "undefined" ? undefined : navigator.clipboard;
  if (clipboard && typeof clipboard.write === "function" && typeof ClipboardItem !== "undefined") {
    try {
      const blob = text.then((value) => new Blob([value], { type: "text/plain" }));
      await clipboard.write([new ClipboardItem({ "text/plain": blob })]);
      return true;
    } catch {
      // The engine refused the item: wait for the text and copy it plainly.
    }
  }
  try {
    return await copyPlain(await text);
  } catch {
    return false;
  }
}
