// The records of the import calls, as the back-end answers them.

import type { ImportMapping, ImportSource } from "./fields";
import type { ImportAction } from "./texts";

export interface ImportParseResult {
  headers: string[];
  rowCount: number;
  /** The first rows, each a list of cell texts by column index. */
  sample: string[][];
  preset: ImportSource | null;
  mapping: ImportMapping;
}

export interface ImportOptions {
  mapping: ImportMapping;
  updateExisting: boolean;
  direction?: "receivable" | "payable";
  defaultCategoryId?: string | null;
}

export interface ImportRowMessage {
  level: "error" | "warning" | string;
  text: string;
}

export interface ImportRowResult {
  line: number;
  action: ImportAction;
  label: string;
  key: string;
  messages: ImportRowMessage[];
}

export interface ImportPreview {
  counts: { create: number; update: number; skip: number; error: number };
  rows: ImportRowResult[];
}

interface ImportErrorRow {
  line: number;
  cells: string[];
  messages: string[];
}

export interface ImportCommitResult {
  created: number;
  updated: number;
  skipped: number;
  failed: number;
  rows: ImportRowResult[];
  headers: string[];
  errorRows: ImportErrorRow[];
}
