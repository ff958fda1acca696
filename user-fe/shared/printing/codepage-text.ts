import CodepageEncoder, { type Codepage } from "@point-of-sale/codepage-encoder";
import ReceiptPrinterEncoder from "@point-of-sale/receipt-printer-encoder";
import type { CODEPAGE_MAPPING } from "./printable";

// The encoder library turns text into code-page bytes by looking each character up in a fresh deep
// copy of a table: for "auto" one copy per character and candidate table, about half a second for a
// long receipt. This module makes the same choices from tables read once, so the bytes stay the
// library's: a character keeps the table of the character before it when that table has it,
// otherwise takes the first candidate that has it, and "?" (0x3F) in the current table (or the
// first candidate) when none has it. A character's byte is its first position in the table. As in
// the library, the text is walked by UTF-16 unit, so a character outside the BMP is looked up by its
// code point and then by its low surrogate.

const QUESTION_MARK = 0x3f;

export interface CodepageRun {
  codepage: Codepage;
  bytes: number[];
}

const tables = new Map<Codepage, ReadonlyMap<number, number>>();

function tableOf(codepage: Codepage): ReadonlyMap<number, number> {
  let table = tables.get(codepage);
  if (table === undefined) {
    const positions = new Map<number, number>();
    CodepageEncoder.getEncoding(codepage).codepoints.forEach((codepoint, byte) => {
      if (!positions.has(codepoint)) positions.set(codepoint, byte);
    });
    table = positions;
    tables.set(codepage, table);
  }
  return table;
}

// Which candidate holds a character first, worked out once per candidate list and character.
export interface CodepageChooser {
  candidates: readonly Codepage[];
  firstHolder(codepoint: number): Codepage | null;
}

const choosers = new Map<string, CodepageChooser>();

export function codepageChooser(candidates: readonly Codepage[]): CodepageChooser {
  const key = candidates.join(",");
  let chooser = choosers.get(key);
  if (chooser === undefined) {
    const holders = new Map<number, Codepage | null>();
    chooser = {
      candidates,
      firstHolder(codepoint) {
        let holder = holders.get(codepoint);
        if (holder === undefined) {
          holder = candidates.find((codepage) => tableOf(codepage).has(codepoint)) ?? null;
          holders.set(codepoint, holder);
        }
        return holder;
      },
    };
    choosers.set(key, chooser);
  }
  return chooser;
}

// The text split into runs of one table each, as the library's automatic choice splits it. With a
// single candidate this is also the library's encoding in that fixed table.
export function codepageRuns(text: string, chooser: CodepageChooser): CodepageRun[] {
  const runs: CodepageRun[] = [];
  let current: CodepageRun | undefined;
  for (let unit = 0; unit < text.length; unit++) {
    const codepoint = text.codePointAt(unit)!;
    const kept = current === undefined ? undefined : tableOf(current.codepage).get(codepoint);
    let codepage: Codepage;
    let byte: number;
    if (current !== undefined && kept !== undefined) {
      codepage = current.codepage;
      byte = kept;
    } else {
      const holder = chooser.firstHolder(codepoint);
      codepage = holder ?? current?.codepage ?? chooser.candidates[0]!;
      byte = holder === null ? QUESTION_MARK : tableOf(holder).get(codepoint)!;
    }
    if (current?.codepage !== codepage) {
      current = { codepage, bytes: [] };
      runs.push(current);
    }
    current.bytes.push(byte);
  }
  return runs;
}

// The command that selects a table, exactly as the library sends it for the language and mapping:
// read once from the library itself, so the table numbers are never copied here.
const selections = new Map<string, readonly number[]>();

export function codepageSelection(language: "esc-pos", mapping: typeof CODEPAGE_MAPPING, codepage: Codepage): readonly number[] {
  const key = `${language}/${mapping}/${codepage}`;
  let command = selections.get(key);
  if (command === undefined) {
    const [line = []] = new ReceiptPrinterEncoder({ language, codepageMapping: mapping }).codepage(codepage).text("x").encode("lines");
    const item = (line as Array<{ type: string; payload?: number[] }>).find((entry) => entry.type === "codepage");
    if (item?.payload === undefined) throw new Error(`No code page command for ${codepage}`);
    command = item.payload;
    selections.set(key, command);
  }
  return command;
}
