import { formatCurrency } from "@/shared/format";
import { CLOSING_COLUMNS, CLOSING_GROUPS, groupSums, monthBalance, type ClosingSums } from "../closing-rules";
import type { ClosingRow } from "../records";
import { CLOSING_TEXTS as T } from "../report-texts";

const cell = "px-3 py-2";

function AmountCells({ sums }: { sums: ClosingSums }) {
  return CLOSING_COLUMNS.map((column) => (
    <td key={column} className={cell + " text-right tabular-nums"}>
      {formatCurrency(sums[column])}
    </td>
  ));
}

// Groups without rows are left out on the page (the printout keeps both).
export function MonthClosingTable({ rows }: { rows: ClosingRow[] }) {
  return (
    <div className="overflow-x-auto">
      <table className="w-full text-sm">
        <thead>
          <tr className="border-b border-border text-left text-muted">
            <th scope="col" className={cell}>{T.category}</th>
            <th scope="col" className={cell + " text-right"}>{T.total}</th>
            <th scope="col" className={cell + " text-right"}>{T.withInvoice}</th>
            <th scope="col" className={cell + " text-right"}>{T.withoutInvoice}</th>
          </tr>
        </thead>
        {CLOSING_GROUPS.map(({ group, title, totalLabel }) => {
          const mine = rows.filter((row) => row.group === group);
          if (mine.length === 0) return null;
          return (
            <tbody key={group} className="border-b border-border">
              <tr>
                <th scope="rowgroup" colSpan={4} className={cell + " text-left font-semibold"}>{title}</th>
              </tr>
              {mine.map((row) => (
                <tr key={row.categoryId}>
                  <td className={cell + " pl-6"}>{row.categoryName}</td>
                  <AmountCells sums={row} />
                </tr>
              ))}
              <tr className="font-semibold">
                <td className={cell}>{totalLabel}</td>
                <AmountCells sums={groupSums(rows, group)} />
              </tr>
            </tbody>
          );
        })}
        <tfoot>
          <tr className="font-bold">
            <td className={cell}>{T.balance}</td>
            <AmountCells sums={monthBalance(rows)} />
          </tr>
        </tfoot>
      </table>
    </div>
  );
}
