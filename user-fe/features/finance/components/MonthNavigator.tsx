"use client";

import { ChevronLeft, ChevronRight } from "lucide-react";
import { addMonths, formatMonthLabel } from "@/shared/format";
import { Button } from "@/ui";
import { SUMMARY_TEXTS as T } from "../texts";

// One month each way, without a limit, around the month's name.
export function MonthNavigator({ month, onChange }: { month: string; onChange: (month: string) => void }) {
  return (
    <div role="group" aria-label={T.monthGroup} className="flex items-center gap-2">
      <Button variant="ghost" size="icon" aria-label={T.previousMonth} onClick={() => onChange(addMonths(month, -1))}>
        <ChevronLeft aria-hidden />
      </Button>
      <span aria-live="polite" className="min-w-36 text-center font-medium">
        {formatMonthLabel(month)}
      </span>
      <Button variant="ghost" size="icon" aria-label={T.nextMonth} onClick={() => onChange(addMonths(month, 1))}>
        <ChevronRight aria-hidden />
      </Button>
    </div>
  );
}
