"use client";

import { Download } from "lucide-react";
import { useState } from "react";
import { formatCurrency, shopToday } from "@/shared/format";
import { Button, Card, CardContent, Label, LoadErrorAlert, LoadingState, PageHeader, SegmentedControl, Select } from "@/ui";
import { dreCsvRows, isPresetActive, monthChoices, periodProblem, presetPeriod, type DrePeriod } from "../dre-rules";
import { useDreReport } from "../hooks/useDreReport";
import type { DreReport } from "../records";
import { DRE_TEXTS as T } from "../report-texts";
import { saveFinanceCsv } from "../save-csv";
import { DreTable } from "./DreTable";

function excludedNote(report: DreReport): string | null {
  const { categories, total } = report.excluded;
  if (categories.length === 0) return null;
  return T.excluded(formatCurrency(total), categories.map((category) => category.categoryName + " " + formatCurrency(category.total)).join(", "));
}

// The income statement by competence for 1 to 12 months, lines as the back-end sends them.
export function DrePage() {
  const [currentMonth] = useState(() => shopToday().slice(0, 7));
  const [period, setPeriod] = useState<DrePeriod>({ from: currentMonth, to: currentMonth });
  const [expanded, setExpanded] = useState<ReadonlySet<string>>(new Set());
  const { report, loading, failed, reload } = useDreReport(period);
  const problem = periodProblem(period);
  const choices = monthChoices(currentMonth);
  const activePreset = T.presets.find((preset) => isPresetActive(preset.months, period, currentMonth));

  const toggle = (key: string) =>
    setExpanded((open) => {
      const next = new Set(open);
      if (!next.delete(key)) next.add(key);
      return next;
    });
  const saveCsv = () => {
    if (!report) return;
    const from = report.months[0]!;
    const to = report.months.at(-1)!;
    saveFinanceCsv(dreCsvRows(report), T.fileName(from, to));
  };
  const note = report && excludedNote(report);

  return (
    <div className="flex flex-col gap-6">
      <PageHeader
        title={T.title}
        subtitle={T.subtitle}
        actions={
          <Button variant="secondary" onClick={saveCsv} disabled={!report || failed}>
            <Download aria-hidden />
            {T.csv}
          </Button>
        }
      />
      <div className="flex flex-wrap items-end gap-4">
        <SegmentedControl
          label={T.presetGroup}
          hideLabel
          value={activePreset ? String(activePreset.months) : null}
          onChange={(months) => setPeriod(presetPeriod(Number(months), currentMonth))}
          options={T.presets.map((preset) => ({ value: String(preset.months), label: preset.label }))}
        />
        <div className="flex flex-col gap-1">
          <Label htmlFor="dre-from">{T.from}</Label>
          <Select id="dre-from" className="w-48" options={choices} value={period.from} onChange={(event) => setPeriod((shown) => ({ ...shown, from: event.target.value }))} />
        </div>
        <div className="flex flex-col gap-1">
          <Label htmlFor="dre-to">{T.to}</Label>
          <Select id="dre-to" className="w-48" options={choices} value={period.to} onChange={(event) => setPeriod((shown) => ({ ...shown, to: event.target.value }))} />
        </div>
      </div>
      {problem && (
        <p role="alert" className="text-sm text-status-rejected">
          {problem}
        </p>
      )}
      {failed ? (
        <LoadErrorAlert label={T.loadLabel} onRetry={reload} />
      ) : report ? (
        <Card>
          <CardContent className="flex flex-col gap-4">
            <DreTable report={report} expanded={expanded} onToggle={toggle} busy={loading} />
            {note && <p className="text-sm text-muted">{note}</p>}
            <p className="text-xs text-muted">{T.managementNote}</p>
          </CardContent>
        </Card>
      ) : (
        loading && <LoadingState />
      )}
    </div>
  );
}
