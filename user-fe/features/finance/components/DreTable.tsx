"use client";

import { ChevronDown, ChevronUp } from "lucide-react";
import { Fragment } from "react";
import { cn, formatCurrency, formatMonthLabel } from "@/shared/format";
import { InfoTip } from "@/ui";
import { formatDrePercent } from "../dre-rules";
import type { DreLine, DreReport } from "../records";
import { DRE_TEXTS as T } from "../report-texts";

const cell = "px-3 py-2";
const amountCell = cell + " text-right tabular-nums";

function ValueCell({ value, percent }: { value: number; percent?: number | null }) {
  return (
    <td className={amountCell}>
      <div>{formatCurrency(value)}</div>
      {percent !== undefined && <div className="text-xs text-muted">{formatDrePercent(percent)}</div>}
    </td>
  );
}

function LineLabel({ line, open, onToggle }: { line: DreLine; open: boolean; onToggle: () => void }) {
  if (line.categories.length === 0) return <span className={cn(!line.subtotal && "pl-6")}>{line.label}</span>;
  const Chevron = open ? ChevronUp : ChevronDown;
  return (
    <span className="flex items-center gap-1">
      <button type="button" aria-expanded={open} aria-label={open ? T.closeLine(line.label) : T.openLine(line.label)} onClick={onToggle} className="rounded p-0.5 hover:bg-surface-2">
        <Chevron aria-hidden className="size-4" />
      </button>
      {line.label}
    </span>
  );
}

// Month columns only when the report has more than one month; with one, the total column carries its name.
export function DreTable({ report, expanded, onToggle, busy }: { report: DreReport; expanded: ReadonlySet<string>; onToggle: (key: string) => void; busy: boolean }) {
  const several = report.months.length > 1;
  const totalLabel = several ? T.total : formatMonthLabel(report.months[0] ?? "");
  return (
    <div className="overflow-x-auto">
      <table className="w-full text-sm" aria-busy={busy}>
        <thead>
          <tr className="border-b border-border text-left text-muted">
            <th scope="col" className={cell}>{T.line}</th>
            {several && report.months.map((month) => <th key={month} scope="col" className={cell + " text-right"}>{formatMonthLabel(month)}</th>)}
            <th scope="col" className={cell + " text-right"}>{totalLabel}</th>
            <th scope="col" className={cell + " text-right"}>
              <span className="inline-flex items-center gap-1">
                {T.revenueShare}
                <InfoTip align="right">{T.revenueShareTip}</InfoTip>
              </span>
            </th>
          </tr>
        </thead>
        <tbody>
          {report.lines.map((line) => {
            const open = expanded.has(line.key);
            return (
              <Fragment key={line.key}>
                <tr className={cn("border-b border-border", line.subtotal && "bg-surface-2 font-semibold")}>
                  <td className={cell}>
                    <LineLabel line={line} open={open} onToggle={() => onToggle(line.key)} />
                  </td>
                  {several && line.values.map((value, index) => <ValueCell key={index} value={value} percent={line.verticalPct[index] ?? null} />)}
                  <ValueCell value={line.total} />
                  <td className={amountCell}>{formatDrePercent(line.verticalPctTotal)}</td>
                </tr>
                {open &&
                  line.categories.map((category) => (
                    <tr key={category.categoryId} className="border-b border-border text-muted">
                      <td className={cell + " pl-12"}>{category.categoryName}</td>
                      {several && category.values.map((value, index) => <ValueCell key={index} value={value} />)}
                      <ValueCell value={category.total} />
                      <td className={cell} />
                    </tr>
                  ))}
              </Fragment>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
