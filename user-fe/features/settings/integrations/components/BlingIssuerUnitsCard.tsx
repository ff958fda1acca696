"use client";

import { Trash2 } from "lucide-react";
import { useEffect, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { useToast } from "@/shared/store-context";
import { Button, Card, CardContent, CardHeader, CardTitle, Input, Select } from "@/ui";
import { settingsApi } from "../../api";
import { ISSUER_UNIT_TEXTS as T } from "../integrations-texts";
import { BRAZILIAN_UFS, NEW_ISSUER_UNIT, rowFromUnit, unitFromRow, validateIssuerUnits, type IssuerUnitRow } from "../issuer-units";

const UF_OPTIONS = BRAZILIAN_UFS.map((uf) => ({ value: uf, label: uf }));

// Which Bling unit issues an order's NF, by the customer's state.
export function BlingIssuerUnitsCard() {
  const toast = useToast();
  const [rows, setRows] = useState<IssuerUnitRow[]>([]);
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    settingsApi.getCompanySettings().then(
      (company) => setRows((company.blingIssuerUnits ?? []).map(rowFromUnit)),
      (failure) => setError(apiErrorMessage(failure, T.loadFailed)),
    );
  }, []);

  const change = (index: number, fields: Partial<IssuerUnitRow>) => setRows((current) => current.map((row, at) => (at === index ? { ...row, ...fields } : row)));

  async function save() {
    const units = rows.map(unitFromRow);
    const problem = validateIssuerUnits(units);
    setError(problem);
    if (problem) return;
    setSaving(true);
    try {
      const company = await settingsApi.updateCompanySettings({ blingIssuerUnits: units });
      setRows((company.blingIssuerUnits ?? []).map(rowFromUnit));
      toast(T.saved);
    } catch (failure) {
      setError(apiErrorMessage(failure, T.saveFailed));
    } finally {
      setSaving(false);
    }
  }

  return (
    <Card data-testid="bling-issuer-units">
      <CardHeader>
        <CardTitle>{T.title}</CardTitle>
        <p className="text-sm text-muted">
          {T.introBefore}
          {T.introQuoted}
          {T.introAfter}
        </p>
      </CardHeader>
      <CardContent className="flex flex-col gap-3 text-sm">
        {rows.map((row, index) => (
          <div key={index} className="grid items-end gap-2 sm:grid-cols-[1fr_8rem_11rem_5rem_1fr_auto]">
            <Input aria-label={T.name} placeholder={T.name} value={row.name} onChange={(event) => change(index, { name: event.target.value })} />
            <Input aria-label={T.unitId} placeholder={T.unitId} inputMode="numeric" value={row.unitId} onChange={(event) => change(index, { unitId: event.target.value.replace(/\D/g, "") })} />
            <Input aria-label={T.cnpj} placeholder={T.cnpj} inputMode="numeric" value={row.cnpj} onChange={(event) => change(index, { cnpj: event.target.value })} />
            <Select aria-label={T.uf} value={row.uf} options={UF_OPTIONS} onChange={(event) => change(index, { uf: event.target.value })} />
            <Input aria-label={T.customerUfs} placeholder={T.customerUfsPlaceholder} value={row.customerUfs} onChange={(event) => change(index, { customerUfs: event.target.value })} />
            <Button type="button" size="sm" variant="ghost" aria-label={T.remove(row.name.trim())} onClick={() => setRows((current) => current.filter((_, at) => at !== index))}>
              <Trash2 aria-hidden className="h-4 w-4" />
            </Button>
          </div>
        ))}
        {error && (
          <p role="alert" className="text-status-rejected">
            {error}
          </p>
        )}
        <div className="flex gap-2">
          <Button type="button" size="sm" variant="outline" onClick={() => setRows((current) => [...current, { ...NEW_ISSUER_UNIT }])}>
            {T.add}
          </Button>
          <Button type="button" size="sm" onClick={() => void save()} disabled={saving}>
            {T.save}
          </Button>
        </div>
      </CardContent>
    </Card>
  );
}
