const PRINT_WAIT_LIMIT_MS = 3000;

function imageSettled(image: HTMLImageElement): Promise<void> {
  return new Promise((resolve) => {
    image.addEventListener("load", () => resolve(), { once: true });
    image.addEventListener("error", () => resolve(), { once: true });
  });
}

// What must finish before the dialog opens: images still loading (a broken one counts as done once
// its error fires) and, on roll paper, the fonts the receipt is measured in. Nothing blocks for
// longer than the limit: a font that never loads still prints.
export function waitForPrintContent(root: HTMLElement | null, options: { fonts: boolean }): Promise<void> {
  const pending: Promise<unknown>[] = [];
  if (root) {
    for (const image of Array.from(root.querySelectorAll("img"))) {
      if (!image.complete || image.naturalWidth === 0) pending.push(imageSettled(image));
    }
  }
  if (options.fonts && typeof document !== "undefined" && document.fonts) pending.push(document.fonts.ready);
  if (pending.length === 0) return Promise.resolve();
  return new Promise((resolve) => {
    const timer = setTimeout(resolve, PRINT_WAIT_LIMIT_MS);
    void Promise.all(pending).then(() => {
      clearTimeout(timer);
      resolve();
    });
  });
}
