// How long the stand-in takes, and how much memory it adds, to refuse spreadsheets built to hurt: a
// 1 MB XLSX whose worksheet inflates to 1 GB, one of 1,150,000 rows, and a CSV of 9.6 MB (under the
// 10 MB limit) of short rows, past the 5,000-row limit. The baselines are the same readings of a
// workbook and of a CSV of 5,000 rows, which are taken; a refusal should cost about what they do
// (the CSV's, a few times its size: its text is decoded whole, its rows are not).
//   node --import ./backend-stub/node_modules/tsx/dist/loader.mjs bench/import_refusal.ts [runs]
// (from the repository root)

import { constants, createDeflateRaw } from "node:zlib";
import { readSheet } from "../backend-stub/src/data-import/sheet";
import { workbookParts, zipBytes } from "../backend-stub/test/sheets";

const RUNS = Number(process.argv[2] ?? 5);

function rowXml(line: number): string {
  return `<row r="${line}"><c t="inlineStr"><is><t>P-${line}</t></is></c><c t="inlineStr"><is><t>Produto ${line}</t></is></c><c><v>${line % 1000}.5</v></c></row>`;
}

// Deflates a worksheet of `rows` rows (and `padding` bytes of blank text after them) without ever
// holding the inflated text: it is handed to the compressor a piece at a time.
async function deflatedSheet(rows: number, padding = 0): Promise<{ deflated: Buffer; size: number }> {
  const deflate = createDeflateRaw({ level: constants.Z_BEST_COMPRESSION });
  const out: Buffer[] = [];
  deflate.on("data", (chunk: Buffer) => out.push(chunk));
  let size = 0;
  const write = async (text: string) => {
    size += Buffer.byteLength(text);
    if (!deflate.write(text)) await new Promise((resolve) => deflate.once("drain", resolve));
  };
  await write("<worksheet><sheetData>");
  let batch = "";
  for (let line = 1; line <= rows; line += 1) {
    batch += line === 1 ? '<row r="1"><c t="inlineStr"><is><t>SKU</t></is></c><c t="inlineStr"><is><t>Nome</t></is></c><c t="inlineStr"><is><t>Preço de venda</t></is></c></row>' : rowXml(line);
    if (batch.length > 1 << 16) {
      await write(batch);
      batch = "";
    }
  }
  await write(batch);
  // A cell of blanks no spreadsheet needs: what makes a small file inflate to a gigabyte.
  if (padding > 0) {
    await write('<row r="' + (rows + 1) + '"><c t="inlineStr"><is><t>');
    const blanks = " ".repeat(1 << 20);
    for (let written = 0; written < padding; written += blanks.length) await write(blanks);
    await write("</t></is></c></row>");
  }
  await write("</sheetData></worksheet>");
  // The last pieces come out once the compressor is flushed: wait for its readable end.
  await new Promise<void>((resolve) => {
    deflate.once("end", resolve);
    deflate.end();
  });
  return { deflated: Buffer.concat(out), size };
}

async function measure(bytes: Uint8Array): Promise<{ ms: number; addedMb: number; outcome: string }> {
  globalThis.gc?.();
  const before = process.memoryUsage().rss;
  let peak = before;
  const sampler = setInterval(() => (peak = Math.max(peak, process.memoryUsage().rss)), 5);
  const start = performance.now();
  let outcome: string;
  try {
    const sheet = await readSheet(bytes);
    outcome = `${sheet.rows.length} linhas`;
  } catch (error) {
    outcome = (error as Error).message;
  }
  const ms = performance.now() - start;
  clearInterval(sampler);
  peak = Math.max(peak, process.memoryUsage().rss);
  return { ms, addedMb: (peak - before) / (1024 * 1024), outcome };
}

const middle = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

async function figure(label: string, bytes: Uint8Array): Promise<void> {
  const runs = [];
  for (let run = 0; run < RUNS; run += 1) runs.push(await measure(bytes));
  const ms = middle(runs.map((run) => run.ms));
  const added = Math.max(...runs.map((run) => run.addedMb));
  console.log(`${label}: ${(bytes.length / (1024 * 1024)).toFixed(1)} MB on disk; median ${ms.toFixed(0)} ms, at most +${added.toFixed(0)} MB; ${runs[0]!.outcome}`);
}

// A CSV of short rows ("P-1;Produto 1;1,5") up to `bytes` bytes, or of `rows` rows.
function csvBytes({ rows = Number.POSITIVE_INFINITY, bytes = Number.POSITIVE_INFINITY }: { rows?: number; bytes?: number }): Uint8Array {
  const parts = ["SKU;Nome;Preço de venda\n"];
  let size = parts[0]!.length;
  for (let line = 2; line <= rows + 1; line += 1) {
    const row = `P-${line};Produto ${line};${line % 1000},5\n`;
    if (size + row.length > bytes) break;
    parts.push(row);
    size += row.length;
  }
  return new TextEncoder().encode(parts.join(""));
}

async function main(): Promise<void> {
  const baseline = await deflatedSheet(5_001);
  const bomb = await deflatedSheet(2, 1024 ** 3);
  const tall = await deflatedSheet(1_150_001);
  await figure("baseline, 5,000 rows (taken)", zipBytes(workbookParts({ deflated: baseline.deflated, declaredSize: baseline.size })));
  await figure("worksheet that inflates to 1 GB", zipBytes(workbookParts({ deflated: bomb.deflated, declaredSize: bomb.size })));
  await figure("1,150,000 rows", zipBytes(workbookParts({ deflated: tall.deflated, declaredSize: tall.size })));
  await figure("CSV baseline, 5,000 rows (taken)", csvBytes({ rows: 5_000 }));
  await figure("CSV of 9.6 MB past the row limit", csvBytes({ bytes: 9.6 * 1024 * 1024 }));
}

void main();
