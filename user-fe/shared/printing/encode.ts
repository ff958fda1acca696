import type { Codepage } from "@point-of-sale/codepage-encoder";
import ReceiptPrinterEncoder from "@point-of-sale/receipt-printer-encoder";
import type { PrintDocument } from "./model";
import { fontBColumns, layoutReceipt, type EncodeProfile } from "./layout";
import { AUTO_CODEPAGES, CODEPAGE_MAPPING } from "./printable";
import { codepageChooser, codepageRuns, codepageSelection, type CodepageChooser } from "./codepage-text";

// ESC p 0 50 250: the bytes the library's pulse() sends (pin 2, 100 ms on, 500 ms off). Sent raw
// because pulse() flushes a line of its own and so feeds an empty line the layout never asked for.
const DRAWER_PULSE = [0x1b, 0x70, 0x00, 0x32, 0xfa] as const;

// The library word-wraps a line wider than the font again, moving or dropping blanks at its own
// break. Only a row with an overlong value gets here; it is cut at the width, as the print head
// would cut it, so every character and blank of the layout reaches the paper.
function hardChunks(text: string, width: number): string[] {
  if (text.length <= width) return [text];
  const chunks: string[] = [];
  for (let i = 0; i < text.length; i += width) chunks.push(text.slice(i, i + width));
  return chunks;
}

// The library encodes QR data as ISO-8859-1, while the layout sizes the symbol by UTF-8 bytes:
// handing it the UTF-8 bytes as Latin-1 characters makes both agree on every value.
function utf8AsLatin1(value: string): string {
  return Array.from(new TextEncoder().encode(value), (byte) => String.fromCharCode(byte)).join("");
}

const LANGUAGE = "esc-pos";

// Text reaches the printer as the library would encode it (see codepage-text.ts), handed over as
// raw bytes so that the library's slow per-character lookup never runs. The table last selected is
// tracked here as the library tracks it: nothing is selected after initialisation, and after other
// raw bytes (the drawer pulse, the feed) the next text selects its table again.
class TextBytes {
  private selected: string | null = null;

  private readonly chooser: CodepageChooser;

  constructor(candidates: readonly Codepage[]) {
    this.chooser = codepageChooser(candidates);
  }

  encode(text: string): number[] {
    const bytes: number[] = [];
    for (const run of codepageRuns(text, this.chooser)) {
      const selection = codepageSelection(LANGUAGE, CODEPAGE_MAPPING, run.codepage);
      const key = selection.join(" ");
      if (key !== this.selected) {
        bytes.push(...selection);
        this.selected = key;
      }
      bytes.push(...run.bytes);
    }
    return bytes;
  }

  otherRawSent(): void {
    this.selected = null;
  }
}

export function encodeReceipt(document: PrintDocument, profile: EncodeProfile, options: { openDrawer?: boolean } = {}): Uint8Array {
  const lines = layoutReceipt(document, profile);
  const encoder = new ReceiptPrinterEncoder({
    language: LANGUAGE,
    columns: profile.columns,
    codepageMapping: CODEPAGE_MAPPING,
    // The layout made every text printable for exactly these tables (see printable.ts).
    codepageCandidates: [...AUTO_CODEPAGES],
    newline: "\n",
    feedBeforeCut: profile.cut === "none" ? 0 : 4,
  });
  encoder.initialize().codepage(profile.codepage as Parameters<ReceiptPrinterEncoder["codepage"]>[0]);
  const text = new TextBytes(profile.codepage === "auto" ? AUTO_CODEPAGES : [profile.codepage as Codepage]);
  if (options.openDrawer === true) {
    encoder.raw([...DRAWER_PULSE]);
    text.otherRawSent();
  }
  let font: "A" | "B" = "A";
  for (const line of lines) {
    switch (line.kind) {
      case "text": {
        if (line.font !== font) {
          encoder.font(line.font);
          font = line.font;
        }
        const width = font === "A" ? profile.columns : fontBColumns(profile.columns);
        for (const chunk of hardChunks(line.text, width)) {
          if (line.tall) encoder.size(1, 2);
          if (line.bold) encoder.bold(true);
          // A line of only raw bytes still ends with the library's line feed, as text() + newline() would.
          const bytes = text.encode(chunk);
          if (bytes.length > 0) encoder.raw(bytes);
          encoder.newline();
          if (line.bold) encoder.bold(false);
          if (line.tall) encoder.size(1, 1);
        }
        break;
      }
      case "qrcode":
        encoder.align("center");
        encoder.qrcode(utf8AsLatin1(line.value), { model: 2, size: line.moduleDots, errorlevel: "m" });
        encoder.align("left");
        break;
      case "feed":
        encoder.raw([27, 74, line.dots]);
        text.otherRawSent();
        break;
      case "cut":
        if (profile.cut === "none") encoder.newline(4);
        else encoder.cut(profile.cut);
        break;
    }
  }
  return encoder.encode();
}

export function hexDump(bytes: Uint8Array): string {
  return Array.from(bytes, (byte) => byte.toString(16).padStart(2, "0")).join(" ");
}
