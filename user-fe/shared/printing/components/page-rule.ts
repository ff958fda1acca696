import type { PaperKind } from "../model";

export const PRINT_ROOT_ID = "print-root";
export const PAGE_RULE_ID = "print-page-size";

// A4 has no width here: the stylesheet's own A4 rule applies to it.
export const ROLL_WIDTH_MM: Partial<Record<PaperKind, number>> = { bobina80: 80, bobina58: 58 };

const OFF_SCREEN = "display:block;position:absolute;left:-10000px;top:0;visibility:hidden";

// The roll is cut where the receipt ends, plus a little paper for the cutter.
const rollLengthMm = (heightPx: number) => Math.ceil((25.4 * heightPx) / 96) + 8;

const pageRuleText = (widthMm: number, lengthMm: number) =>
  `@page { size: ${widthMm}mm ${lengthMm}mm; margin: 0; }`;

export function removePageRule(): void {
  document.getElementById(PAGE_RULE_ID)?.remove();
}

// The print root is hidden on screen, so it is laid out off screen for a moment to be measured.
function measuredHeight(root: HTMLElement, child: Element): number {
  const previous = root.getAttribute("style");
  root.setAttribute("style", OFF_SCREEN);
  const height = child.getBoundingClientRect().height;
  if (previous === null) root.removeAttribute("style");
  else root.setAttribute("style", previous);
  return height;
}

export function addRollPageRule(widthMm: number): void {
  const root = document.getElementById(PRINT_ROOT_ID);
  const child = root?.firstElementChild;
  if (!root || !child) return;
  const style = document.createElement("style");
  style.id = PAGE_RULE_ID;
  style.textContent = pageRuleText(widthMm, rollLengthMm(measuredHeight(root, child)));
  document.head.appendChild(style);
}
