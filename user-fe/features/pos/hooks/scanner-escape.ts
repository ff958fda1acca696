// In scanner mode the search box keeps the focus, so that the next scan lands in it; Escape is the
// keyboard's way out of it and back: from the box to the cart's first control (or, with nothing
// in the cart to press, to the "Leitor de código" switch), and from there back to the box.

const FOCUSABLE = 'button:not([disabled]), a[href], select:not([disabled]), input:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

export const SCANNER_SWITCH_ID = "pos-scanner-mode";

// Where Escape from the search box takes the focus inside the counter `page`.
export function escapeTargetFrom(page: HTMLElement, cart: HTMLElement | null): HTMLElement | null {
  const inCart = cart?.querySelector<HTMLElement>(FOCUSABLE) ?? null;
  return inCart ?? page.querySelector<HTMLElement>(`#${SCANNER_SWITCH_ID}`);
}
