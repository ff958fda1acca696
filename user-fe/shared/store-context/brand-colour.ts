// The text colours that stay readable on a store's own colour, whatever colour the shop picks.
// Contrast follows the WCAG 2 definitions of relative luminance and contrast ratio.

export type Rgb = readonly [red: number, green: number, blue: number];

// Normal text needs 4.5:1 to be readable.
export const MIN_TEXT_CONTRAST = 4.5;

const BLACK: Rgb = [0, 0, 0];
const WHITE: Rgb = [255, 255, 255];
// The page background, the lightest surface a soft shade's text also sits on.
const PAGE_BACKGROUND: Rgb = [0xf7, 0xf9, 0xf8];
// The grey surface under table headers and panels, the darkest light surface text sits on.
const SURFACE_2: Rgb = [0xf1, 0xf5, 0xf9];
// The soft shade is this share of the store's colour mixed into white (the style sheet's mix).
const SOFT_SHARE = 0.12;

const HEX = /^#([0-9a-f]{3,4}|[0-9a-f]{6}|[0-9a-f]{8})$/i;
const RGB_FUNCTION = /^rgba?\(\s*(\d{1,3})[\s,]+(\d{1,3})[\s,]+(\d{1,3})\s*(?:[,/]\s*[\d.]+%?\s*)?\)$/i;

/** A colour written as #rgb, #rgba, #rrggbb, #rrggbbaa or rgb()/rgba() with 0–255 channels (alpha ignored); null otherwise. */
export function parseColour(text: string): Rgb | null {
  const trimmed = text.trim();
  const hex = HEX.exec(trimmed);
  if (hex) {
    const digits = hex[1]!;
    const short = digits.length <= 4;
    const channel = (index: number) =>
      short ? parseInt(digits[index]! + digits[index]!, 16) : parseInt(digits.slice(index * 2, index * 2 + 2), 16);
    return [channel(0), channel(1), channel(2)];
  }
  const rgb = RGB_FUNCTION.exec(trimmed);
  if (!rgb) return null;
  const channels = [rgb[1], rgb[2], rgb[3]].map(Number);
  return channels.every((value) => value <= 255) ? (channels as unknown as Rgb) : null;
}

function relativeLuminance([red, green, blue]: Rgb): number {
  const linear = (channel: number) => {
    const value = channel / 255;
    return value <= 0.04045 ? value / 12.92 : ((value + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

export function contrastRatio(first: Rgb, second: Rgb): number {
  const [lighter, darker] = [relativeLuminance(first), relativeLuminance(second)].sort((a, b) => b - a) as [number, number];
  return (lighter + 0.05) / (darker + 0.05);
}

/** `share` of `colour` mixed into `base`, channel by channel, as the style sheet's sRGB mix does. */
export function mix(colour: Rgb, base: Rgb, share: number): Rgb {
  const channel = (index: 0 | 1 | 2) => Math.round(colour[index] * share + base[index] * (1 - share));
  return [channel(0), channel(1), channel(2)];
}

/** Black or white, whichever reads better on the background (one of them always reaches 4.5:1). */
export function textColourOn(background: Rgb): Rgb {
  return contrastRatio(WHITE, background) >= contrastRatio(BLACK, background) ? WHITE : BLACK;
}

/** The colour itself when it reads on every background given, else the least darkening of it that does. */
function readableOn(colour: Rgb, backgrounds: readonly Rgb[]): Rgb {
  const reads = (candidate: Rgb) => backgrounds.every((background) => contrastRatio(candidate, background) >= MIN_TEXT_CONTRAST);
  for (let black = 0; black <= 100; black += 5) {
    const candidate = mix(BLACK, colour, black / 100);
    if (reads(candidate)) return candidate;
  }
  return BLACK;
}

function toHex(colour: Rgb): string {
  return "#" + colour.map((channel) => channel.toString(16).padStart(2, "0")).join("");
}

export interface BrandTextColours {
  // Text on the store's colour (filled buttons, the chosen option of a choice).
  onPrimary: string;
  // The store's colour as text on its soft shade and on the page.
  onSoft: string;
  // The store's colour as text on white and the light surfaces (links, figures, icons in its
  // colour): a light colour gets the least darkening of it that reads.
  onSurface: string;
}

export function brandTextColours(primary: Rgb): BrandTextColours {
  const soft = mix(primary, WHITE, SOFT_SHARE);
  return {
    onPrimary: toHex(textColourOn(primary)),
    onSoft: toHex(readableOn(primary, [soft, PAGE_BACKGROUND])),
    onSurface: toHex(readableOn(primary, [WHITE, PAGE_BACKGROUND, SURFACE_2])),
  };
}
