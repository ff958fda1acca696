"use client";

import { useState } from "react";
import type { CompanySettings } from "@/shared/records";
import { useToast } from "@/shared/store-context";
import { typedPercentValue } from "@/shared/format";
import { Button, Card, CardContent, CardDescription, CardHeader, CardTitle, Label, PercentInput } from "@/ui";
import { settingsApi } from "../api";
import { percentText } from "./rules";
import { FINANCE_SETTINGS_TEXTS as T } from "./texts";

// The default late interest and penalty of new receivables; saving does not reload the tab.
export function LateChargesCard({ company }: { company: CompanySettings }) {
  const toast = useToast();
  const [interest, setInterest] = useState(() => percentText(company.defaultMonthlyInterestPercent ?? null));
  const [penalty, setPenalty] = useState(() => percentText(company.defaultLatePenaltyPercent ?? null));
  const [saving, setSaving] = useState(false);

  async function save() {
    const monthly = typedPercentValue(interest);
    const late = typedPercentValue(penalty);
    if (monthly === undefined || late === undefined) return toast(T.latePercent);
    setSaving(true);
    try {
      await settingsApi.updateCompanySettings({ defaultMonthlyInterestPercent: monthly, defaultLatePenaltyPercent: late });
      toast(T.lateSaved);
    } catch {
      toast(T.lateFailed);
    } finally {
      setSaving(false);
    }
  }

  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.lateTitle}</CardTitle>
        <CardDescription>{T.lateExplain}</CardDescription>
      </CardHeader>
      <CardContent className="flex flex-wrap items-end gap-4">
        <div className="flex flex-col gap-1.5">
          <Label htmlFor="finance-default-interest">{T.interest}</Label>
          <PercentInput id="finance-default-interest" className="w-32" placeholder={T.notCharged} value={interest} message={T.latePercent} onValueChange={setInterest} />
        </div>
        <div className="flex flex-col gap-1.5">
          <Label htmlFor="finance-default-penalty">{T.penalty}</Label>
          <PercentInput id="finance-default-penalty" className="w-32" placeholder={T.notCharged} value={penalty} message={T.latePercent} onValueChange={setPenalty} />
        </div>
        <Button disabled={saving} onClick={() => void save()}>
          {saving ? T.saving : T.saveLate}
        </Button>
      </CardContent>
    </Card>
  );
}
