// One row's verdict: what the import would do with it, why, and the write the commit runs. The
// preview answers the verdicts; the commit works them out again on the same bytes and writes.

import { HttpError } from "../errors.js";
import type { Mapping } from "./headers.js";
import type { Read } from "./cells.js";
import type { SheetRow } from "./sheet.js";

export type RowAction = "create" | "update" | "skip" | "error";

export interface RowMessage {
  level: "error" | "warning" | "info";
  text: string;
}

export interface RowPlan {
  line: number;
  action: RowAction;
  label: string;
  key: string;
  messages: RowMessage[];
  write?: () => void;
}

/** The mapped cells of one row, and the problems and notes found while reading them. */
export class RowCells {
  readonly messages: RowMessage[] = [];
  constructor(
    readonly row: SheetRow,
    private readonly mapping: Mapping,
  ) {
    // A cell the row imports that has no value for a reason (a formula's error) fails the row,
    // rather than entering as empty.
    const columns = new Set(Object.values(mapping).filter((column): column is number => column !== null && column !== undefined));
    for (const column of [...columns].sort((a, b) => a - b)) {
      const problem = row.problems?.[column];
      if (problem) this.error(problem);
    }
  }

  /** The cell's trimmed text; "" when the field is not imported or the cell is empty. */
  text(field: string): string {
    const column = this.mapping[field];
    return column === null || column === undefined ? "" : (this.row.cells[column] ?? "").trim();
  }

  /** true when the field is imported and its cell has a value. */
  has(field: string): boolean {
    return this.text(field) !== "";
  }

  /** The value read from the cell, undefined when empty; a problem is noted as an error. */
  read<T>(field: string, reader: (text: string, label: string) => Read<T>, label: string): T | undefined {
    if (!this.has(field)) return undefined;
    const read = reader(this.text(field), label);
    if ("problem" in read) {
      this.error(read.problem);
      return undefined;
    }
    return read.value;
  }

  error(text: string): void {
    // One problem found by two checks (the sheet's and the record's) is said once.
    if (this.messages.some((message) => message.level === "error" && message.text === text)) return;
    this.messages.push({ level: "error", text });
  }

  warn(text: string): void {
    this.messages.push({ level: "warning", text });
  }

  note(text: string): void {
    this.messages.push({ level: "info", text });
  }

  get failed(): boolean {
    return this.messages.some((message) => message.level === "error");
  }

  verdict(action: Exclude<RowAction, "error">, label: string, key: string, write?: () => void): RowPlan {
    if (this.failed) return { line: this.row.line, action: "error", label, key, messages: this.messages };
    return { line: this.row.line, action, label, key, messages: this.messages, write };
  }
}

/** Runs a check that throws the back-end's refusal, noting its message as the row's error. */
export function noteRefusal(cells: RowCells, check: () => void): void {
  try {
    check();
  } catch (error) {
    if (!(error instanceof HttpError)) throw error;
    cells.error(error.message);
  }
}

/** Remembers the first line of each key in the sheet: a repeated key is an error of the later row. */
export class SheetKeys {
  private readonly seen = new Map<string, number>();
  repeatOf(key: string, line: number): number | undefined {
    const first = this.seen.get(key);
    if (first === undefined) this.seen.set(key, line);
    return first;
  }
}

export function counts(plans: readonly RowPlan[]) {
  const count = (action: RowAction) => plans.filter((plan) => plan.action === action).length;
  return { create: count("create"), update: count("update"), skip: count("skip"), error: count("error") };
}

export const rowAnswer = ({ write: _write, ...row }: RowPlan) => row;
