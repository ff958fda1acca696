import { describe, expect, test } from "vitest";
import { brandTextColours, contrastRatio, MIN_TEXT_CONTRAST, mix, parseColour, textColourOn, type Rgb } from "./brand-colour";

const WHITE: Rgb = [255, 255, 255];
const PAGE: Rgb = [0xf7, 0xf9, 0xf8];
const SURFACE_2: Rgb = [0xf1, 0xf5, 0xf9];
const hex = (text: string) => parseColour(text)!;

describe("parseColour", () => {
  test.each<[string, Rgb | null]>([
    ["#1D4ED8", [29, 78, 216]],
    ["#abc", [170, 187, 204]],
    ["#1d4ed880", [29, 78, 216]],
    [" rgb(29, 78, 216) ", [29, 78, 216]],
    ["rgb(29 78 216 / 50%)", [29, 78, 216]],
    ["rgba(29, 78, 216, 0.5)", [29, 78, 216]],
    ["#12345", null],
    ["rgb(300, 0, 0)", null],
    ["red", null],
    ["", null],
  ])("%j reads as %j", (text, rgb) => {
    expect(parseColour(text)).toEqual(rgb);
  });
});

describe("text on the store's colour", () => {
  // Mid grey is where a fixed luminance threshold goes wrong: white reads at 4.48:1 there, black at 4.69:1.
  test.each([
    ["the product's teal", "#0f766e", "white"],
    ["the demo store's blue", "#1d4ed8", "white"],
    ["yellow", "#facc15", "black"],
    ["mid grey", "#777777", "black"],
    ["white", "#ffffff", "black"],
    ["black", "#000000", "white"],
  ])("on %s (%s) the text is %s", (_name, colour, expected) => {
    const text = textColourOn(hex(colour));
    expect(text).toEqual(expected === "white" ? WHITE : [0, 0, 0]);
    expect(contrastRatio(text, hex(colour))).toBeGreaterThanOrEqual(MIN_TEXT_CONTRAST);
  });

  test.each([
    ["the product's teal stays itself", "#0f766e", "#0f766e"],
    ["a light sky blue is darkened", "#7dd3fc", null],
    ["white is darkened", "#ffffff", null],
    ["the demo blue stays itself", "#1d4ed8", "#1d4ed8"],
    ["yellow is darkened", "#facc15", null],
  ])("as text on its soft shade and on white, %s", (_name, colour, expected) => {
    const { onSoft, onSurface } = brandTextColours(hex(colour));
    for (const text of [onSoft, onSurface]) {
      if (expected) expect(text).toBe(expected);
      else expect(text).not.toBe(colour);
    }
    const soft = mix(hex(colour), WHITE, 0.12);
    expect(contrastRatio(hex(onSoft), soft)).toBeGreaterThanOrEqual(MIN_TEXT_CONTRAST);
    expect(contrastRatio(hex(onSurface), WHITE)).toBeGreaterThanOrEqual(MIN_TEXT_CONTRAST);
  });

  test("every colour a shop may pick gets readable text, on the colour, on its soft shade, and in its colour on white", () => {
    const steps = [0, 51, 102, 119, 153, 204, 255];
    for (const red of steps)
      for (const green of steps)
        for (const blue of steps) {
          const primary: Rgb = [red, green, blue];
          const { onPrimary, onSoft, onSurface } = brandTextColours(primary);
          const soft = mix(primary, WHITE, 0.12);
          expect(contrastRatio(hex(onPrimary), primary), `on ${primary}`).toBeGreaterThanOrEqual(MIN_TEXT_CONTRAST);
          for (const background of [soft, PAGE]) {
            expect(contrastRatio(hex(onSoft), background), `soft text of ${primary}`).toBeGreaterThanOrEqual(MIN_TEXT_CONTRAST);
          }
          for (const background of [WHITE, PAGE, SURFACE_2]) {
            expect(contrastRatio(hex(onSurface), background), `text of ${primary} on ${background}`).toBeGreaterThanOrEqual(MIN_TEXT_CONTRAST);
          }
        }
  });
});
