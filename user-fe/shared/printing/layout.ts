import type { PaperKind, PrintBlock, PrintDocument } from "./model";
import { printableText } from "./printable";
import { RECEIPT_TEXTS } from "./texts";
import { isSupportedColumns, type Columns, type CutMode } from "./columns";

export { type CutMode } from "./columns";

export interface EncodeProfile {
  columns: number;
  codepage: string;
  cut: CutMode;
}

export type PrintLine =
  | { kind: "text"; text: string; font: "A" | "B"; bold: boolean; tall: boolean }
  | { kind: "feed"; dots: number }
  | { kind: "qrcode"; value: string; modules: number; moduleDots: number }
  | { kind: "cut" };

const PRINTABLE_DOTS: Record<Columns, number> = { 48: 576, 42: 576, 32: 384 };
const DOTS_PER_MM = 203 / 25.4;
const FEED_DOTS = 12;

// Byte-mode capacity at error-correction level M, versions 1 to 40 (ISO/IEC 18004).
const QR_BYTE_CAPACITY_M = [
  14, 26, 42, 62, 84, 106, 122, 152, 180, 213, 251, 287, 331, 362, 412, 450, 504, 560, 624, 666, 711, 779, 857, 911,
  997, 1059, 1125, 1190, 1264, 1370, 1452, 1538, 1628, 1722, 1809, 1911, 1989, 2099, 2213, 2331,
];

export function paperProfile(paper: PaperKind): EncodeProfile {
  return { columns: paper === "bobina58" ? 32 : 48, codepage: "auto", cut: "partial" };
}

export const fontBColumns = (columns: number) => Math.floor((4 * columns) / 3);

const TYPOGRAPHIC: Record<string, string> = {
  "\u2013": "-",
  "\u2014": "-",
  "\u2018": "'",
  "\u2019": "'",
  "\u201c": '"',
  "\u201d": '"',
  "\u2026": "...",
  "\u00a0": " ",
  "\u202f": " ",
};

// Names come from the store's records and imports: a control byte inside one would reach the
// printer as a command (ESC p opens the drawer, GS V cuts), so C0, DEL and C1 are removed here.
// A tab or line break inside a name still parted two words, so a run of them becomes one blank.
// Spreadsheets often hand accents over decomposed ("e" + U+0301); composed, they find their glyph.
export function asciiFold(text: string): string {
  return text
    .normalize("NFC")
    .replace(/[\t\n\v\f\r\u2028\u2029]+/g, " ")
    .replace(/[\u0000-\u001f\u007f-\u009f]/g, "")
    .replace(/[\u2013\u2014\u2018\u2019\u201c\u201d\u2026\u00a0\u202f]/g, (c) => TYPOGRAPHIC[c]);
}

function wrapText(text: string, width: number): string[] {
  const lines: string[] = [];
  let current = "";
  for (let word of text.split(/\s+/).filter((w) => w !== "")) {
    while (word.length > width) {
      if (current !== "") lines.push(current);
      current = "";
      lines.push(word.slice(0, width));
      word = word.slice(width);
    }
    if (word === "") continue;
    if (current === "") current = word;
    else if (current.length + 1 + word.length <= width) current += " " + word;
    else {
      lines.push(current);
      current = word;
    }
  }
  if (current !== "" || lines.length === 0) lines.push(current);
  return lines;
}

function centerText(text: string, width: number): string {
  return " ".repeat(Math.max(0, Math.floor((width - text.length) / 2))) + text;
}

export function fitRow(left: string, right: string, width: number): string[] {
  if (left.length + 1 + right.length <= width) return [left + " ".repeat(width - left.length - right.length) + right];
  const lines = wrapText(left, width);
  const last = lines[lines.length - 1];
  if (last.length + 1 + right.length <= width) {
    lines[lines.length - 1] = last + " ".repeat(width - last.length - right.length) + right;
  } else {
    lines.push(" ".repeat(Math.max(0, width - right.length)) + right);
  }
  return lines;
}

function qrVersion(byteLength: number): number {
  const index = QR_BYTE_CAPACITY_M.findIndex((capacity) => capacity >= byteLength);
  if (index < 0) throw new Error(`QR Code com ${byteLength} bytes não cabe na versão 40`);
  return index + 1;
}

export function qrSizing(value: string, minSizeMm: number, columns: number): { modules: number; moduleDots: number } {
  const version = qrVersion(new TextEncoder().encode(value).length);
  const modules = 17 + 4 * version;
  // The module count one version below errs towards larger modules.
  const needed = Math.ceil((minSizeMm * DOTS_PER_MM) / (17 + 4 * Math.max(1, version - 1)));
  const fits = Math.floor(PRINTABLE_DOTS[columns as Columns] / modules);
  return { modules, moduleDots: Math.max(1, Math.min(needed, fits, 8)) };
}

type TextLine = Extract<PrintLine, { kind: "text" }>;

function textLines(texts: string[], font: "A" | "B", bold: boolean, tall: boolean): TextLine[] {
  return texts.map((text) => ({ kind: "text", text, font, bold, tall }));
}

type Fold = (text: string) => string;

// Every text of a document is folded, then made printable for the code page setting, before it is
// measured: the encoder and the text preview both walk these lines.
const foldForPrinter =
  (codepage: string): Fold =>
  (text) =>
    printableText(asciiFold(text), codepage);

function blockLines(block: PrintBlock, columns: number, fold: Fold): PrintLine[] {
  const small = fontBColumns(columns);
  switch (block.kind) {
    case "text": {
      const text = fold(block.text);
      const longest = Math.max(0, ...text.split(/\s+/).map((w) => w.length));
      const useB = block.size === "small" || (longest > columns && longest <= small && block.size !== "large");
      const width = useB ? small : columns;
      const wrapped = wrapText(text, width).map((line) => (block.align === "center" ? centerText(line, width) : line));
      return textLines(wrapped, useB ? "B" : "A", block.bold === true || block.size === "large", block.size === "large");
    }
    case "row": {
      const useB = block.size === "small";
      const lines = fitRow(fold(block.left), fold(block.right), useB ? small : columns);
      return textLines(lines, useB ? "B" : "A", block.bold === true || block.size === "large", block.size === "large");
    }
    case "divider":
      return textLines(["-".repeat(columns)], "A", false, false);
    case "box": {
      const useB = block.size === "small";
      const width = useB ? small : columns;
      const font = useB ? "B" : "A";
      const frame = textLines(["=".repeat(width)], font, false, false);
      const inner = block.lines.flatMap((line) => wrapText(fold(line), width).map((w) => centerText(w, width)));
      return [
        ...frame,
        ...textLines(inner, font, block.bold === true || block.size === "large", block.size === "large"),
        ...frame,
      ];
    }
    case "space":
      return [{ kind: "feed", dots: FEED_DOTS }];
    case "qrcode":
      return [{ kind: "qrcode", value: block.value, ...qrSizing(block.value, block.minSizeMm, columns) }];
  }
}

export function layoutReceipt(document: PrintDocument, profile: EncodeProfile): PrintLine[] {
  if (!isSupportedColumns(profile.columns)) {
    throw new Error(`Largura de ${profile.columns} colunas não suportada (use 32, 42 ou 48)`);
  }
  const copies: (string | null)[] = document.copies && document.copies.length > 0 ? document.copies : [null];
  const fold = foldForPrinter(profile.codepage);
  const lines: PrintLine[] = [];
  for (const label of copies) {
    if (label !== null) {
      lines.push({ kind: "text", text: centerText(fold(label), profile.columns), font: "A", bold: true, tall: false });
      lines.push({ kind: "feed", dots: FEED_DOTS });
    }
    for (const block of document.blocks) lines.push(...blockLines(block, profile.columns, fold));
    lines.push({ kind: "cut" });
  }
  return lines;
}

export function renderReceiptText(document: PrintDocument, profile: EncodeProfile): string {
  const out: string[] = [];
  for (const line of layoutReceipt(document, profile)) {
    if (line.kind === "text") out.push(line.text.replace(/\s+$/, ""));
    else if (line.kind === "qrcode") {
      const mm = ((line.modules * line.moduleDots) / DOTS_PER_MM).toFixed(1);
      out.push(centerText(`[QR ${line.modules}x${line.modules}, ${line.moduleDots} pontos, ${mm} mm]`, profile.columns));
    } else if (line.kind === "cut") out.push(RECEIPT_TEXTS.cutMark);
  }
  return out.join("\n");
}
