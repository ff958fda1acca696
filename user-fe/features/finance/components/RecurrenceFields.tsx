"use client";

import { Input, Label, SegmentedControl } from "@/ui";
import { RECURRENCE_FIELD_TEXTS as T } from "../entry-texts";
import type { EndKind } from "../entry-rules";
import { RECURRENCE_FREQUENCY_LABELS, RecurrenceFrequency, type FlowDirection } from "../records";

export interface RecurrenceFieldsProps {
  direction: FlowDirection;
  frequency: RecurrenceFrequency;
  onFrequency: (frequency: RecurrenceFrequency) => void;
  startDate: string;
  onStartDate: (date: string) => void;
  endKind: EndKind;
  onEndKind: (kind: EndKind) => void;
  endDate: string;
  onEndDate: (date: string) => void;
  countText: string;
  onCountText: (text: string) => void;
  /** The first and last days the finance takes. */
  bounds?: { first: string; last: string };
}

const FREQUENCIES = Object.values(RecurrenceFrequency).map((value) => ({ value, label: RECURRENCE_FREQUENCY_LABELS[value] }));
const MONTH_BOUND: readonly RecurrenceFrequency[] = ["monthly", "quarterly", "semiannual", "yearly"];
const END_KINDS: { value: EndKind; label: string }[] = [
  { value: "none", label: T.endNone },
  { value: "until", label: T.endUntil },
  { value: "count", label: T.endCount },
];

// How often the entry repeats, from when and until when.
export function RecurrenceFields(props: RecurrenceFieldsProps) {
  const day = /^\d{4}-\d{2}-(\d{2})$/.exec(props.startDate)?.[1];
  return (
    <div className="space-y-3">
      <SegmentedControl label={T.frequency} value={props.frequency} onChange={props.onFrequency} options={FREQUENCIES} />
      <div>
        <Label htmlFor="entry-first-due">{T.firstDue}</Label>
        <Input id="entry-first-due" type="date" min={props.bounds?.first} max={props.bounds?.last} value={props.startDate} onChange={(event) => props.onStartDate(event.target.value)} />
        {day && MONTH_BOUND.includes(props.frequency) && <p className="mt-1 text-sm text-muted-foreground">{T.dueEvery(Number(day))}</p>}
      </div>
      <SegmentedControl label={T.until} value={props.endKind} onChange={props.onEndKind} options={END_KINDS} />
      {props.endKind === "until" && (
        <div>
          <Label htmlFor="entry-end-date">{T.endDate}</Label>
          <Input id="entry-end-date" type="date" min={props.startDate || props.bounds?.first} max={props.bounds?.last} value={props.endDate} onChange={(event) => props.onEndDate(event.target.value)} />
        </div>
      )}
      {props.endKind === "count" && (
        <div>
          <Label htmlFor="entry-count">{T.count}</Label>
          <Input
            id="entry-count"
            inputMode="numeric"
            placeholder={T.countPlaceholder}
            value={props.countText}
            // Kept as typed: "2,5" is refused on saving, never turned into 25.
            onChange={(event) => props.onCountText(event.target.value)}
          />
        </div>
      )}
      <p className="text-sm text-muted-foreground">{T.note(props.direction)}</p>
    </div>
  );
}
