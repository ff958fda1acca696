"use client";

import { useState } from "react";
import { cn, formatCurrency, fromCents, shopToday } from "@/shared/format";
import { Button, Input, Label, MoneyInput, NumberInputShell } from "@/ui";
import { planCountOf, planDaysOf, plannedRows, planDateProblem, redistributeInstallments, remainingCents, rowCents, sumRowCents, usualAmountCents, type InstallmentPlanRow, type PlannerSettings } from "./planner";
import { PLANNER_TEXTS as T } from "./texts";

export interface InstallmentPlannerProps {
  total: number;
  firstDue: string;
  onFirstDue: (date: string) => void;
  rows: InstallmentPlanRow[];
  onRows: (rows: InstallmentPlanRow[]) => void;
}

const MODES: { value: PlannerSettings["mode"]; label: string }[] = [
  { value: "monthly", label: T.monthly },
  { value: "days", label: T.everyDays },
  { value: "gaps", label: T.differentDates },
];

// Splits the total into instalments with suggested dates, each editable. The parent owns the rows
// and the first date; the planner only suggests, and each page checks the plan before it saves.
export function InstallmentPlanner({ total, firstDue, onFirstDue, rows, onRows }: InstallmentPlannerProps) {
  const [countText, setCountText] = useState("");
  const [mode, setMode] = useState<PlannerSettings["mode"]>("monthly");
  const [daysText, setDaysText] = useState("30");
  const [gapsText, setGapsText] = useState("");
  const [edited, setEdited] = useState<Set<number>>(new Set());

  // Only a change of the settings recomputes; a change of the total alone shows as a difference.
  function recompute(next: Partial<PlannerSettings>) {
    const settings = { countText, firstDue, mode, daysText, gapsText, ...next };
    setEdited(new Set());
    onRows(plannedRows(total, settings));
  }

  const usual = usualAmountCents(rows);
  const dateProblem = planDateProblem(rows, shopToday());
  const remaining = remainingCents(total, rows);
  const sum = fromCents(sumRowCents(rows));

  return (
    <div className="space-y-3">
      <div className="grid gap-3 sm:grid-cols-2">
        <div>
          <Label htmlFor="plan-count">{T.count}</Label>
          <NumberInputShell
            id="plan-count"
            inputMode="numeric"
            autoComplete="off"
            placeholder={T.countPlaceholder}
            value={countText}
            problem={countText.trim() !== "" && planCountOf(countText) === null ? T.countProblem : null}
            onChange={(event) => {
              const text = event.target.value;
              setCountText(text);
              recompute({ countText: text });
            }}
          />
        </div>
        <div>
          <Label htmlFor="plan-first-due">{T.firstDue}</Label>
          <Input
            id="plan-first-due"
            type="date"
            value={firstDue}
            onChange={(event) => {
              onFirstDue(event.target.value);
              recompute({ firstDue: event.target.value });
            }}
          />
        </div>
      </div>
      <fieldset>
        <legend className="text-sm font-medium">{T.suggested}</legend>
        <div role="radiogroup" aria-label={T.suggested} className="mt-1 inline-flex flex-wrap gap-1 rounded-md bg-surface-2 p-1">
          {MODES.map((option) => (
            <button
              key={option.value}
              type="button"
              role="radio"
              aria-checked={mode === option.value}
              className={cn("rounded px-3 py-1 text-sm", mode === option.value ? "bg-surface font-medium shadow-sm" : "text-muted-fg")}
              onClick={() => {
                setMode(option.value);
                recompute({ mode: option.value });
              }}
            >
              {option.label}
            </button>
          ))}
        </div>
      </fieldset>
      {mode === "days" && (
        <div className="flex items-center gap-2">
          <Label htmlFor="plan-days">{T.daysLabel}</Label>
          <NumberInputShell
            id="plan-days"
            inputMode="numeric"
            autoComplete="off"
            className="w-20"
            value={daysText}
            problem={planDaysOf(daysText) === null ? T.daysProblem : null}
            onChange={(event) => {
              const text = event.target.value;
              setDaysText(text);
              recompute({ daysText: text });
            }}
          />
          <span className="text-sm">{T.daysUnit}</span>
        </div>
      )}
      {mode === "gaps" && (
        <div>
          <Label htmlFor="plan-gaps">{T.gapsLabel}</Label>
          <Input
            id="plan-gaps"
            placeholder={T.gapsPlaceholder}
            value={gapsText}
            onChange={(event) => {
              const text = event.target.value.replace(/[^\d\s,;/]/g, "");
              setGapsText(text);
              recompute({ gapsText: text });
            }}
          />
          <p className="mt-1 text-xs text-muted-fg">{T.gapsHelp}</p>
        </div>
      )}
      <p className="text-xs text-muted-fg">{T.hint}</p>
      {rows.length > 0 && (
        <table className="w-full text-sm">
          <thead>
            <tr className="text-left text-muted">
              <th className="py-1 pr-2">{T.columnNumber}</th>
              <th className="py-1 pr-2">{T.columnDue}</th>
              <th className="py-1">{T.columnAmount}</th>
            </tr>
          </thead>
          <tbody>
            {rows.map((row, index) => (
              <tr key={index} data-odd={rowCents(row.amount) !== usual || undefined} className={cn(rowCents(row.amount) !== usual && "bg-status-pending-bg")}>
                <td className="py-1 pr-2">{index + 1}</td>
                <td className="py-1 pr-2">
                  <Input
                    type="date"
                    aria-label={T.rowDue(index + 1)}
                    value={row.dueDate}
                    onChange={(event) => onRows(rows.map((candidate, i) => (i === index ? { ...candidate, dueDate: event.target.value } : candidate)))}
                  />
                </td>
                <td className="py-1">
                  <MoneyInput
                    aria-label={T.rowAmount(index + 1)}
                    value={row.amount}
                    onValueChange={(amount = 0) => {
                      setEdited((set) => new Set(set).add(index));
                      onRows(rows.map((candidate, i) => (i === index ? { ...candidate, amount } : candidate)));
                    }}
                  />
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
      {dateProblem && <p className="text-sm text-status-pending">{dateProblem === "past" ? T.past : T.order}</p>}
      {rows.length > 0 && (
        <div className="flex flex-wrap items-center gap-3 text-sm">
          <span>{T.sum(formatCurrency(sum), formatCurrency(total))}</span>
          {remaining !== 0 && (
            <>
              <span role="alert" className="text-status-rejected">
                {remaining > 0 ? T.short(formatCurrency(fromCents(remaining))) : T.over(formatCurrency(fromCents(-remaining)))}
              </span>
              <Button size="sm" variant="outline" onClick={() => onRows(redistributeInstallments(total, rows, edited))}>
                {T.redistribute}
              </Button>
            </>
          )}
        </div>
      )}
    </div>
  );
}
