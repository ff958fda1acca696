// The entries of a ZIP archive (an XLSX is one), read from its central directory without inflating
// anything. Every entry is inflated under the size its directory declares, so an archive that lies
// about its sizes stops where it said it would; the caller refuses declared sizes it will not read.

import { Readable } from "node:stream";
import { createInflateRaw, inflateRawSync } from "node:zlib";

export interface ZipEntry {
  name: string;
  method: number;
  encrypted: boolean;
  compressedSize: number;
  declaredSize: number;
  localOffset: number;
}

export class ZipError extends Error {}

const EOCD_SIGNATURE = 0x06054b50;
const CENTRAL_SIGNATURE = 0x02014b50;
const LOCAL_SIGNATURE = 0x04034b50;
const STORED = 0;
const DEFLATED = 8;
// The end record is 22 bytes plus a comment of at most 65,535.
const EOCD_SEARCH = 22 + 0xffff;
const ZIP64_MARK = 0xffffffff;

function endRecordOffset(bytes: Buffer): number {
  for (let offset = bytes.length - 22; offset >= Math.max(0, bytes.length - EOCD_SEARCH); offset -= 1) {
    if (bytes.readUInt32LE(offset) === EOCD_SIGNATURE) return offset;
  }
  throw new ZipError("no end record");
}

/** The archive's entries as its central directory lists them. */
export function zipEntries(bytes: Buffer): ZipEntry[] {
  if (bytes.length < 22) throw new ZipError("too short");
  const end = endRecordOffset(bytes);
  const count = bytes.readUInt16LE(end + 10);
  const directoryOffset = bytes.readUInt32LE(end + 16);
  // A ZIP64 archive is for files far past anything an import takes.
  if (count === 0xffff || directoryOffset === ZIP64_MARK) throw new ZipError("zip64");
  const entries: ZipEntry[] = [];
  let offset = directoryOffset;
  for (let index = 0; index < count; index += 1) {
    if (offset + 46 > bytes.length || bytes.readUInt32LE(offset) !== CENTRAL_SIGNATURE) throw new ZipError("bad central directory");
    const nameLength = bytes.readUInt16LE(offset + 28);
    const extraLength = bytes.readUInt16LE(offset + 30);
    const commentLength = bytes.readUInt16LE(offset + 32);
    const compressedSize = bytes.readUInt32LE(offset + 20);
    const declaredSize = bytes.readUInt32LE(offset + 24);
    if (compressedSize === ZIP64_MARK || declaredSize === ZIP64_MARK) throw new ZipError("zip64");
    entries.push({
      name: bytes.toString("utf8", offset + 46, offset + 46 + nameLength),
      method: bytes.readUInt16LE(offset + 10),
      encrypted: (bytes.readUInt16LE(offset + 8) & 1) === 1,
      compressedSize,
      declaredSize,
      localOffset: bytes.readUInt32LE(offset + 42),
    });
    offset += 46 + nameLength + extraLength + commentLength;
  }
  return entries;
}

function compressedData(bytes: Buffer, entry: ZipEntry): Buffer {
  const at = entry.localOffset;
  if (at + 30 > bytes.length || bytes.readUInt32LE(at) !== LOCAL_SIGNATURE) throw new ZipError("bad local header");
  const start = at + 30 + bytes.readUInt16LE(at + 26) + bytes.readUInt16LE(at + 28);
  if (start + entry.compressedSize > bytes.length) throw new ZipError("truncated");
  if (entry.encrypted || (entry.method !== STORED && entry.method !== DEFLATED)) throw new ZipError("unsupported");
  return bytes.subarray(start, start + entry.compressedSize);
}

/** The entry's bytes, whole; never more than it declares. */
export function inflateEntry(bytes: Buffer, entry: ZipEntry): Buffer {
  const data = compressedData(bytes, entry);
  if (entry.method === STORED) {
    if (data.length > entry.declaredSize) throw new ZipError("larger than declared");
    return data;
  }
  if (entry.declaredSize === 0) return Buffer.alloc(0);
  try {
    return inflateRawSync(data, { maxOutputLength: entry.declaredSize });
  } catch {
    throw new ZipError("bad or larger than declared");
  }
}

/**
 * The entry's bytes in pieces, as they inflate; the reader may stop early (the rest is never
 * inflated). Never more than the entry declares.
 */
export async function* inflateEntryChunks(bytes: Buffer, entry: ZipEntry): AsyncGenerator<Buffer> {
  const data = compressedData(bytes, entry);
  if (entry.method === STORED) {
    if (data.length > entry.declaredSize) throw new ZipError("larger than declared");
    yield data;
    return;
  }
  const inflate = createInflateRaw();
  const source = Readable.from([data]).pipe(inflate);
  let produced = 0;
  try {
    for await (const chunk of source as AsyncIterable<Buffer>) {
      produced += chunk.length;
      if (produced > entry.declaredSize) throw new ZipError("larger than declared");
      yield chunk;
    }
  } catch (error) {
    if (error instanceof ZipError) throw error;
    throw new ZipError("bad deflate data");
  } finally {
    inflate.destroy();
  }
}
