import { formatCnpj, formatCurrency, formatDateOnly } from "@/shared/format";
import type { CompanySettings } from "@/shared/records";
import { CLOSING_COLUMNS, CLOSING_GROUPS, groupSums, monthBalance, type ClosingSums } from "../closing-rules";
import type { ClosingRow } from "../records";
import { CLOSING_TEXTS as T } from "../report-texts";

export interface MonthClosingDocumentProps {
  monthName: string;
  company: Pick<CompanySettings, "name" | "tradeName" | "cnpj">;
  rows: ClosingRow[];
  /** YYYY-MM-DD */
  generatedOn: string;
}

const RULE = "1pt solid #333";
const KEEP_TOGETHER = { breakInside: "avoid", pageBreakInside: "avoid" } as const;
const cell = { padding: "3pt 4pt" } as const;
const amount = { ...cell, textAlign: "right" } as const;

function Amounts({ sums }: { sums: ClosingSums }) {
  return CLOSING_COLUMNS.map((column) => (
    <td key={column} style={amount}>
      {formatCurrency(sums[column])}
    </td>
  ));
}

// The month's closing on A4 for the accountant: both groups always, with their totals, and the
// balance; the head row repeats on every page and no row is split across pages.
export function MonthClosingDocument({ monthName, company, rows, generatedOn }: MonthClosingDocumentProps) {
  return (
    <div data-month-closing-document style={{ fontFamily: "system-ui, sans-serif", color: "#111", padding: "24pt" }}>
      <div style={{ fontSize: "15pt" }}>{company.name || company.tradeName}</div>
      {company.cnpj && <div style={{ fontSize: "9pt" }}>{T.cnpj(formatCnpj(company.cnpj))}</div>}
      <div style={{ fontSize: "12pt", fontWeight: 600, marginTop: "8pt" }}>{T.documentHeading(monthName)}</div>
      <div style={{ fontSize: "9pt" }}>{T.generatedOn(formatDateOnly(generatedOn))}</div>
      <div style={{ fontSize: "7.5pt", color: "#555" }}>{T.managementNote}</div>
      <table style={{ fontSize: "10pt", width: "100%", borderCollapse: "collapse", marginTop: "12pt" }}>
        <thead style={{ display: "table-header-group" }}>
          <tr style={{ borderBottom: RULE }}>
            <th style={{ ...cell, textAlign: "left" }}>{monthName}</th>
            <th style={amount}>{T.total}</th>
            <th style={amount}>{T.withInvoice}</th>
            <th style={amount}>{T.withoutInvoice}</th>
          </tr>
        </thead>
        {CLOSING_GROUPS.map(({ group, title, totalLabel }) => (
          <tbody key={group}>
            <tr style={KEEP_TOGETHER}>
              <td colSpan={4} style={{ ...cell, fontWeight: 700 }}>{title}</td>
            </tr>
            {rows
              .filter((row) => row.group === group)
              .map((row) => (
                <tr key={row.categoryId} style={KEEP_TOGETHER}>
                  <td style={{ ...cell, paddingLeft: "12pt" }}>{row.categoryName}</td>
                  <Amounts sums={row} />
                </tr>
              ))}
            <tr style={{ ...KEEP_TOGETHER, fontWeight: 700 }}>
              <td style={cell}>{totalLabel}</td>
              <Amounts sums={groupSums(rows, group)} />
            </tr>
          </tbody>
        ))}
        <tfoot style={{ display: "table-row-group" }}>
          <tr style={{ ...KEEP_TOGETHER, fontWeight: 700, borderTop: RULE }}>
            <td style={cell}>{T.balance}</td>
            <Amounts sums={monthBalance(rows)} />
          </tr>
        </tfoot>
      </table>
    </div>
  );
}
