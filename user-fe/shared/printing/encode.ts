import ReceiptPrinterEncoder from "@point-of-sale/receipt-printer-encoder";
import type { PrintDocument } from "./model";
import { fontBColumns, layoutReceipt, type EncodeProfile } from "./layout";
import { AUTO_CODEPAGES, CODEPAGE_MAPPING } from "./printable";

// ESC p 0 50 250: the bytes the library's pulse() sends (pin 2, 100 ms on, 500 ms off). Sent raw
// because pulse() flushes a line of its own and so feeds an empty line the layout never asked for.
export const DRAWER_PULSE = [0x1b, 0x70, 0x00, 0x32, 0xfa] as const;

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

export function encodeReceipt(document: PrintDocument, profile: EncodeProfile, options: { openDrawer?: boolean } = {}): Uint8Array {
  const lines = layoutReceipt(document, profile);
  const encoder = new ReceiptPrinterEncoder({
    language: "esc-pos",
    columns: profile.columns,
    codepageMapping: CODEPAGE_MAPPING,
    // The layout made every text printable for exactly these tables (see printable.ts).
    codepageCandidates: [...AUTO_CODEPAGES],
    newline: "\n",
    feedBeforeCut: profile.cut === "none" ? 0 : 4,
  });
  encoder.initialize().codepage(profile.codepage as Parameters<ReceiptPrinterEncoder["codepage"]>[0]);
  if (options.openDrawer === true) encoder.raw([...DRAWER_PULSE]);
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
          encoder.line(chunk);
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
