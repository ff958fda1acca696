// A small ESC/POS reader for the tests, written from the command set rather than from the encoder
// library: it walks a job command by command, the way a printer would, and reports what a
// printer would do with it. A byte below 0x20 (or 0x7F) that is not part of a command it knows is
// a fault: on a real printer it would start a command nobody asked for.

export interface ReadJob {
  pulses: number;
  cuts: number;
  // The printed lines, one per LF; a byte of 0x80 and above reads as U+FFFD (its glyph depends on
  // the code page selected, which this reader does not interpret).
  lines: string[];
  faults: string[];
}

const ESC = 0x1b;
const GS = 0x1d;
const FS = 0x1c;
const LF = 0x0a;
export const HIGH_BYTE = "\ufffd";

// Commands the receipt encoder sends, by prefix, with their total length in bytes.
const FIXED_LENGTH: { prefix: number[]; length: number; name: string }[] = [
  { prefix: [ESC, 0x40], length: 2, name: "initialise" },
  { prefix: [FS, 0x2e], length: 2, name: "cancel kanji" },
  { prefix: [ESC, 0x4d], length: 3, name: "font" },
  { prefix: [ESC, 0x61], length: 3, name: "align" },
  { prefix: [ESC, 0x45], length: 3, name: "bold" },
  { prefix: [ESC, 0x74], length: 3, name: "code page" },
  { prefix: [ESC, 0x4a], length: 3, name: "feed dots" },
  { prefix: [ESC, 0x70], length: 5, name: "pulse" },
  { prefix: [GS, 0x21], length: 3, name: "size" },
  { prefix: [GS, 0x56], length: 3, name: "cut" },
];

const hex = (byte: number) => byte.toString(16).padStart(2, "0");
const startsWith = (bytes: Uint8Array, at: number, prefix: number[]) => prefix.every((b, i) => bytes[at + i] === b);

export function readEscPos(bytes: Uint8Array): ReadJob {
  const job: ReadJob = { pulses: 0, cuts: 0, lines: [], faults: [] };
  let line = "";
  let at = 0;
  while (at < bytes.length) {
    const byte = bytes[at];
    if (byte === LF) {
      job.lines.push(line);
      line = "";
      at += 1;
      continue;
    }
    if (byte === ESC || byte === GS || byte === FS) {
      // GS ( k pL pH: a two-dimensional code function; its data is counted, never read as text.
      if (startsWith(bytes, at, [GS, 0x28, 0x6b])) {
        at += 5 + bytes[at + 3] + 256 * bytes[at + 4];
        continue;
      }
      const command = FIXED_LENGTH.find((c) => startsWith(bytes, at, c.prefix));
      if (command === undefined) {
        job.faults.push(`unknown command ${hex(byte)} ${hex(bytes[at + 1] ?? 0)} at ${at}`);
        at += 1;
        continue;
      }
      if (command.name === "pulse") job.pulses++;
      if (command.name === "cut") job.cuts++;
      at += command.length;
      continue;
    }
    if (byte < 0x20 || byte === 0x7f) job.faults.push(`stray control byte ${hex(byte)} at ${at}`);
    line += byte >= 0x80 ? HIGH_BYTE : String.fromCharCode(byte);
    at += 1;
  }
  if (line !== "") job.lines.push(line);
  return job;
}
