import type { ReactNode } from "react";

export interface LinesTableProps {
  // The header row (<tr>) and the body rows; each caller keeps its own columns.
  head: ReactNode;
  children: ReactNode;
  // With no lines the table gives way to this sentence.
  empty: boolean;
  emptyMessage: ReactNode;
}

// The lines of a record shown on its page (a sale's items, a service order's lines), or the
// sentence saying it has none.
export function LinesTable({ head, children, empty, emptyMessage }: LinesTableProps) {
  if (empty) return <p className="text-sm text-muted">{emptyMessage}</p>;
  return (
    <table className="w-full text-sm">
      <thead>{head}</thead>
      <tbody>{children}</tbody>
    </table>
  );
}
