// The card of the bank agreement carries this id whatever the bank, so the first steps and the
// readiness can send the user straight to it.
export const BILLING_ACCOUNT_ANCHOR = "convenio-sicoob";

// How long after the first scroll the card is scrolled to again: the cards above it may still be
// growing as their answers arrive, pushing it down.
const SECOND_SCROLL_MS = 600;

const FOCUSABLE = "input:not([type=hidden]), select, textarea";

// Scrolls the element to the top and focuses its first input; false when it is not on this page.
export function scrollToAnchor(id: string): boolean {
  const element = document.getElementById(id);
  if (!element) return false;
  element.scrollIntoView({ behavior: "smooth", block: "start" });
  const input = element.querySelector<HTMLElement>(FOCUSABLE);
  input?.focus({ preventScroll: true });
  setTimeout(() => element.scrollIntoView({ behavior: "smooth", block: "start" }), SECOND_SCROLL_MS);
  return true;
}
