"use client";

import { PAPER_KIND_LABELS, type PaperKind } from "@/shared/printing";
import type { CompanySettings } from "@/shared/records";
import { useAuth } from "@/shared/session";
import { Card, CardContent, CardHeader, CardTitle, Select, Switch } from "@/ui";
import type { SaveCompany } from "../hooks/useSettingsData";
import { SETTINGS_TEXTS as T } from "../texts";
import { SettingRow } from "./SettingRow";

type PosSwitch = "requireOpenCashRegister" | "cashRegisterPerUser" | "nfceOfflineContingency";

const SWITCHES: { field: PosSwitch; label: string; description: string; nfceOnly: boolean }[] = [
  { field: "requireOpenCashRegister", label: T.requireOpenCashRegister, description: T.requireOpenCashRegisterHint, nfceOnly: false },
  { field: "cashRegisterPerUser", label: T.cashRegisterPerUser, description: T.cashRegisterPerUserHint, nfceOnly: false },
  { field: "nfceOfflineContingency", label: T.nfceOfflineContingency, description: T.nfceOfflineContingencyHint, nfceOnly: true },
];

const PAPER_OPTIONS = (Object.entries(PAPER_KIND_LABELS) as [PaperKind, string][]).map(([value, label]) => ({ value, label }));

// The counter's switches; only a manager may turn them. A failed save leaves the saved value,
// which the next render draws again.
export function PosSettingsCard({ company, nfceOn, save }: { company: CompanySettings; nfceOn: boolean; save: SaveCompany }) {
  const { isAdminOrManager } = useAuth();
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.posCard}</CardTitle>
      </CardHeader>
      <CardContent>
        {SWITCHES.filter((row) => nfceOn || !row.nfceOnly).map((row) => (
          <SettingRow key={row.field} label={row.label} description={row.description} labelId={`settings-pos-${row.field}`}>
            <Switch
              aria-labelledby={`settings-pos-${row.field}`}
              checked={company[row.field] === true}
              disabled={!isAdminOrManager}
              onCheckedChange={(checked) => void save({ [row.field]: checked })}
            />
          </SettingRow>
        ))}
        <SettingRow label={T.receiptPaper} description={T.receiptPaperHint} labelId="settings-pos-receiptPaper">
          <Select
            aria-labelledby="settings-pos-receiptPaper"
            options={PAPER_OPTIONS}
            value={company.receiptPaper ?? "bobina80"}
            disabled={!isAdminOrManager}
            onChange={(event) => void save({ receiptPaper: event.target.value as PaperKind })}
          />
        </SettingRow>
      </CardContent>
    </Card>
  );
}
