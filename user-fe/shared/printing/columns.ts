// The printer widths the receipt layout supports. Apart from the layout, so that reading the printer
// settings does not load the layout's code.

export type Columns = 32 | 42 | 48;
export type CutMode = "partial" | "full" | "none";

export function isSupportedColumns(columns: unknown): columns is Columns {
  return columns === 32 || columns === 42 || columns === 48;
}
