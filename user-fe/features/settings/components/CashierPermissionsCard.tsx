"use client";

import { apiErrorMessage } from "@/shared/api";
import { useToast } from "@/shared/store-context";
import { Card, CardContent, CardHeader, CardTitle, Switch } from "@/ui";
import { settingsApi } from "../api";
import type { SettingsData } from "../hooks/useSettingsData";
import { SETTINGS_TEXTS as T } from "../texts";
import { SettingRow } from "./SettingRow";

// The switches that bind the store's cashiers. A refused change leaves the row as it was and the
// page alert says why.
export function CashierPermissionsCard({ data }: { data: Pick<SettingsData, "permissions" | "setPermissions" | "setPageError"> }) {
  const { permissions, setPermissions, setPageError } = data;
  const toast = useToast();
  const change = async (id: string, enabled: boolean) => {
    setPageError(null);
    try {
      const answer = await settingsApi.setPermission(id, enabled);
      setPermissions((rows) => rows.map((row) => (row.id === id ? answer : row)));
      toast(answer.enabled ? T.permissionOn : T.permissionOff);
    } catch (error) {
      setPageError(apiErrorMessage(error, T.permissionFailed));
    }
  };
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.permissionsTitle}</CardTitle>
      </CardHeader>
      <CardContent>
        {permissions.map((permission) => (
          <SettingRow key={permission.id} label={permission.label} description={permission.description} labelId={`settings-permission-${permission.id}`}>
            <Switch aria-labelledby={`settings-permission-${permission.id}`} checked={permission.enabled} onCheckedChange={(enabled) => void change(permission.id, enabled)} />
          </SettingRow>
        ))}
      </CardContent>
    </Card>
  );
}
