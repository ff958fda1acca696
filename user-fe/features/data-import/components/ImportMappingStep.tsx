"use client";

import { Badge, Button, Checkbox, Label, Select } from "@/ui";
import type { FinanceCategory } from "@/features/finance";
import { IMPORT_FIELDS, type ImportKind, type ImportMapping, type ImportSource } from "../fields";
import type { ImportParseResult } from "../records";
import { columnOptions, missingRequiredLabels, sampleValue } from "../rules";
import { IMPORT_KIND_TEXTS, IMPORT_TEXTS as T } from "../texts";
import type { TitleImportDirection } from "../hooks/useImportCategories";

export interface MappingChoices {
  mapping: ImportMapping;
  preset: ImportSource | "";
  updateExisting: boolean;
  direction: TitleImportDirection;
  defaultCategoryId: string;
}

interface Props {
  kind: ImportKind;
  fileName: string;
  parsed: ImportParseResult;
  choices: MappingChoices;
  categories: readonly FinanceCategory[];
  busy: boolean;
  onPreset: (preset: ImportSource | "") => void;
  onColumn: (field: string, column: number | null) => void;
  onChange: (change: Partial<MappingChoices>) => void;
  onPreview: () => void;
  onChangeFile: () => void;
}

const PRESETS = [
  { value: "", label: T.presetManual },
  { value: "bling", label: T.presetBling },
  { value: "vendaLume", label: T.presetOwn },
];

export function ImportMappingStep({ kind, fileName, parsed, choices, categories, busy, onPreset, onColumn, onChange, onPreview, onChangeFile }: Props) {
  const columns = [{ value: "", label: T.notImported }, ...columnOptions(parsed.headers)];
  const missing = missingRequiredLabels(kind, choices.mapping);
  return (
    <div className="space-y-5">
      <div className="flex flex-wrap items-center gap-2">
        <span className="font-medium">{fileName}</span>
        <Badge variant="secondary">{T.rowCount(parsed.rowCount.toLocaleString("pt-BR"))}</Badge>
        {parsed.preset !== null && <Badge variant="success">{T.presetRecognised(parsed.preset === "bling" ? T.presetBadgeBling : T.presetBadgeOwn)}</Badge>}
      </div>
      <p className="text-sm text-muted">{T.mappingIntro}</p>
      <div className="max-w-xs space-y-1">
        <Label htmlFor="import-preset">{T.preset}</Label>
        <Select id="import-preset" options={PRESETS} value={choices.preset} onChange={(event) => onPreset(event.currentTarget.value as ImportSource | "")} />
      </div>
      <div className="divide-y divide-border rounded-md border border-border">
        {IMPORT_FIELDS[kind].map((field) => {
          const column = choices.mapping[field.key] ?? null;
          const example = column === null ? null : sampleValue(parsed.sample, column);
          const id = "import-field-" + field.key;
          return (
            <div key={field.key} className="grid gap-2 p-3 sm:grid-cols-[1fr_16rem_1fr] sm:items-center">
              <div>
                <Label htmlFor={id}>
                  {field.label}
                  {field.required && <span className="text-status-rejected"> *</span>}
                </Label>
                {field.hint && <p className="text-xs text-muted">{field.hint}</p>}
              </div>
              <Select
                id={id}
                options={columns}
                value={column === null ? "" : String(column)}
                onChange={(event) => onColumn(field.key, event.currentTarget.value === "" ? null : Number(event.currentTarget.value))}
              />
              <p className="truncate text-xs text-muted" title={example ?? undefined}>
                {example !== null && T.example(example)}
              </p>
            </div>
          );
        })}
      </div>
      {kind === "titles" ? (
        <div className="grid gap-4 sm:grid-cols-2">
          <div className="space-y-1">
            <Label htmlFor="import-direction">{T.directionLabel}</Label>
            <Select
              id="import-direction"
              options={[
                { value: "receivable", label: T.receivable },
                { value: "payable", label: T.payable },
              ]}
              value={choices.direction}
              onChange={(event) => onChange({ direction: event.currentTarget.value as TitleImportDirection })}
            />
          </div>
          <div className="space-y-1">
            <Label htmlFor="import-category">{T.defaultCategory}</Label>
            <Select
              id="import-category"
              options={[{ value: "", label: T.noDefaultCategory }, ...categories.map((category) => ({ value: category.id, label: category.name }))]}
              value={choices.defaultCategoryId}
              onChange={(event) => onChange({ defaultCategoryId: event.currentTarget.value })}
            />
            <p className="text-xs text-muted">{T.defaultCategoryHint}</p>
          </div>
        </div>
      ) : (
        <Checkbox
          id="import-update-existing"
          checked={choices.updateExisting}
          onChange={(event) => onChange({ updateExisting: event.currentTarget.checked })}
          label={T.updateExisting(IMPORT_KIND_TEXTS[kind].noun)}
        />
      )}
      {missing.length > 0 && <p className="text-sm text-status-rejected">{T.missingRequired(missing)}</p>}
      <div className="flex flex-wrap justify-between gap-2">
        <Button variant="secondary" onClick={onChangeFile} disabled={busy}>
          {T.changeFile}
        </Button>
        <Button onClick={onPreview} disabled={busy || missing.length > 0}>
          {busy ? T.validating : T.seePreview}
        </Button>
      </div>
    </div>
  );
}
