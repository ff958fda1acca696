import CodepageEncoder, { type Codepage } from "@point-of-sale/codepage-encoder";

// Which code page table sets the ESC t numbers, and the tables "auto" may switch between, in the
// encoder library's own order for this mapping. The encoder is handed this very list, so the
// check below and the bytes sent can never disagree about the tables "auto" may use.
export const CODEPAGE_MAPPING = "epson";
export const AUTO_CODEPAGES: readonly Codepage[] = [
  "cp437", "epson/katakana", "cp850", "cp860", "cp863", "cp865", "cp851", "cp853", "cp857", "cp737", "iso8859-7",
  "windows1252", "cp866", "cp852", "cp858", "thai42", "thai11", "thai13", "tcvn3", "tcvn3capitals", "cp720", "cp775",
  "cp855", "cp861", "cp862", "cp864", "cp869", "epson/iso8859-2", "iso8859-15", "cp1098", "cp774", "cp772", "cp1125",
  "windows1250", "windows1251", "windows1253", "windows1254", "windows1255", "windows1256", "windows1257",
  "windows1258", "rk1048",
];

// Readable stand-ins for characters a code page cannot print, or would print as a command byte.
const FOLDS: Record<string, string> = { "\u2190": "<-", "\u2192": "->", "\u2194": "<->" };
const UNPRINTABLE = "?";

// Below 0x20 and at 0x7F the printer reads a command, not a glyph: the DOS tables put arrows,
// card suits and the like there (← is ESC, ↔ is GS, ⌂ is DEL).
const isCommandByte = (byte: number) => byte < 0x20 || byte === 0x7f;

// The tables mark positions without a character as U+FFFD; such a position prints whatever the
// printer has there, so U+FFFD in a text is never taken as printable.
const NO_CHARACTER = 0xfffd;

// A character is printable under a setting when some table it may use holds it and none of the
// tables it may use would send it as a command byte. The encoder takes a character's first position
// in a table, so only that one counts.
function printableCodepoints(pages: readonly Codepage[]): ReadonlySet<number> {
  const printable = new Set<number>();
  const refused = new Set<number>();
  for (const page of pages) {
    const seen = new Set<number>();
    CodepageEncoder.getEncoding(page).codepoints.forEach((codepoint, byte) => {
      if (seen.has(codepoint)) return;
      seen.add(codepoint);
      if (codepoint === NO_CHARACTER) return;
      (isCommandByte(byte) ? refused : printable).add(codepoint);
    });
  }
  for (const codepoint of refused) printable.delete(codepoint);
  return printable;
}

// The library's tables are constants; each setting's verdict is worked out once and kept, so a
// receipt costs one set lookup per character.
const printableBySetting = new Map<string, ReadonlySet<number>>();

function printableFor(codepage: string): ReadonlySet<number> {
  let printable = printableBySetting.get(codepage);
  if (printable === undefined) {
    printable = printableCodepoints(codepage === "auto" ? AUTO_CODEPAGES : [codepage as Codepage]);
    printableBySetting.set(codepage, printable);
  }
  return printable;
}

// Replaces every character the code page setting ("auto" or one table) would print as a command
// byte, or cannot print at all, by its fold or "?". The layout runs it before measuring, so the
// printer and the text preview show the same characters.
export function printableText(text: string, codepage: string): string {
  const printable = printableFor(codepage);
  let out = "";
  for (const char of text) out += printable.has(char.codePointAt(0)!) ? char : (FOLDS[char] ?? UNPRINTABLE);
  return out;
}
