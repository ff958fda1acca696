"use client";

import { Input, Label, Select } from "@/ui";
import { AFTER_DUE_TEXTS as T, STORE_DEFAULT_AFTER_DUE, storeDefaultLabel, type AfterDueChoice, type AfterDueRule } from "./after-due";

export interface AfterDueSelectProps {
  idPrefix: string;
  storeAfterDue: AfterDueRule;
  value: AfterDueChoice;
  days: string;
  onChange: (value: AfterDueChoice) => void;
  onDaysChange: (days: string) => void;
}

// Keeps the store's protest or negative-listing rule, or overrides it for this charge.
export function AfterDueSelect({ idPrefix, storeAfterDue, value, days, onChange, onDaysChange }: AfterDueSelectProps) {
  const withDays = value === "protestar" || value === "negativar";
  const options = [
    { value: STORE_DEFAULT_AFTER_DUE, label: storeDefaultLabel(storeAfterDue) },
    { value: "nao_aplicar", label: T.none },
    { value: "protestar", label: T.protest },
    { value: "negativar", label: T.negativate },
  ];
  return (
    <div className="flex flex-wrap items-end gap-3">
      <div className={withDays ? "min-w-0 flex-1" : "w-full"}>
        <Label htmlFor={`${idPrefix}-after-due`}>{T.label}</Label>
        <Select id={`${idPrefix}-after-due`} options={options} value={value} onChange={(event) => onChange(event.target.value as AfterDueChoice)} />
      </div>
      {withDays && (
        <div className="w-40">
          <Label htmlFor={`${idPrefix}-after-due-days`}>{T.days}</Label>
          <Input
            id={`${idPrefix}-after-due-days`}
            inputMode="numeric"
            autoComplete="off"
            value={days}
            // Kept as typed: "1,5" is refused by the check, never turned into 15.
            onChange={(event) => onDaysChange(event.target.value)}
          />
        </div>
      )}
    </div>
  );
}
