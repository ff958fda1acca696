"use client";

import { useId, useState } from "react";
import { Input, SegmentedControl } from "@/ui";
import { InstallmentPlanner, type InstallmentPlanRow } from "@/shared/installments";
import type { ChargeSchedule } from "../charge-check";
import { CHARGE_TEXTS as T } from "../texts";

export type ScheduleMode = ChargeSchedule["mode"];

export interface ScheduleStart {
  mode: ScheduleMode;
  dueDate: string;
  firstDue: string;
  rows: InstallmentPlanRow[];
}

// What the user chose: one due date, or the plan's rows with the planner's first date.
export function useChargeSchedule(start: ScheduleStart) {
  const [mode, setMode] = useState(start.mode);
  const [dueDate, setDueDate] = useState(start.dueDate);
  const [firstDue, setFirstDue] = useState(start.firstDue);
  const [rows, setRows] = useState(start.rows);
  const value: ChargeSchedule = mode === "plan" ? { mode, rows } : { mode, dueDate };
  return { mode, setMode, dueDate, setDueDate, firstDue, setFirstDue, rows, setRows, value };
}

export interface ChargeScheduleFieldsProps {
  total: number;
  schedule: ReturnType<typeof useChargeSchedule>;
}

// One instalment with its due date, or a plan over the amount.
export function ChargeScheduleFields({ total, schedule }: ChargeScheduleFieldsProps) {
  const id = useId();
  const { mode, setMode: onMode, dueDate, setDueDate: onDueDate, firstDue, setFirstDue: onFirstDue, rows, setRows: onRows } = schedule;
  return (
    <>
      <SegmentedControl<ScheduleMode>
        label={T.planChoice}
        hideLabel
        value={mode}
        onChange={onMode}
        options={[
          { value: "single", label: T.single },
          { value: "plan", label: T.plan },
        ]}
      />
      {mode === "single" ? (
        <div className="flex flex-col gap-1">
          <label htmlFor={id} className="text-sm font-medium">{T.due}</label>
          <Input id={id} type="date" className="max-w-48" value={dueDate} onChange={(event) => onDueDate(event.target.value)} />
        </div>
      ) : (
        <InstallmentPlanner total={total} firstDue={firstDue} onFirstDue={onFirstDue} rows={rows} onRows={onRows} />
      )}
    </>
  );
}
