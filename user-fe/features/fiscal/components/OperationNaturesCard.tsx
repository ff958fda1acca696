"use client";

import { useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { ownEntry } from "@/shared/format";
import { useToast } from "@/shared/store-context";
import { Badge, Button, Card, CardContent, CardHeader, CardTitle, DataTable, Label, Select, type DataTableColumn } from "@/ui";
import { operationNaturesApi, type OperationNature } from "../api";
import { RowEditButton } from "./RowEditButton";
import { useRegisterList } from "../hooks/use-register-list";
import { formatCfop, nfceNatureChoices } from "../rules";
import { NATURE_TEXTS as T, PURPOSE_LABELS } from "../texts";
import { NatureDialog } from "./NatureDialog";

export function OperationNaturesCard({ canEdit }: { canEdit: boolean }) {
  const toast = useToast();
  const { rows, failed, reload } = useRegisterList(operationNaturesApi.listOperationNatures);
  const [editing, setEditing] = useState<OperationNature | null | undefined>(undefined);
  const [nfceError, setNfceError] = useState<string | null>(null);
  const loading = rows === null && !failed;
  const current = rows?.find((nature) => nature.usedByNfce);

  const chooseNfceNature = async (natureId: string) => {
    setNfceError(null);
    try {
      await operationNaturesApi.setNfceNature(natureId);
      toast(T.nfceChanged);
      reload();
    } catch (failure) {
      setNfceError(apiErrorMessage(failure, T.saveFailed));
    }
  };

  const columns: DataTableColumn<OperationNature>[] = [
    {
      key: "description",
      label: T.columns.description,
      render: (nature) => (
        <span className="flex items-center gap-2">
          {nature.description}
          {nature.usedByNfce && <Badge>{T.nfceBadge}</Badge>}
        </span>
      ),
    },
    { key: "cfops", label: T.columns.cfops, render: (n) => <span className="font-mono">{`${formatCfop(n.cfopInternal)} / ${formatCfop(n.cfopInterstate)}`}</span> },
    { key: "csosn", label: T.columns.csosn },
    { key: "purpose", label: T.columns.purpose, render: (n) => ownEntry(PURPOSE_LABELS, n.purpose) ?? n.purpose },
    ...(canEdit
      ? [
          {
            key: "edit",
            label: "",
            align: "right" as const,
            render: (n: OperationNature) => (
              <RowEditButton label={T.edit(n.description)} onClick={() => setEditing(n)} />
            ),
          },
        ]
      : []),
  ];

  return (
    <Card>
      <CardHeader className="flex-row items-center justify-between">
        <CardTitle>{T.title}</CardTitle>
        {canEdit && <Button onClick={() => setEditing(null)}>{T.add}</Button>}
      </CardHeader>
      <CardContent className="space-y-4">
        <div className="space-y-1.5">
          <Label htmlFor="nfce-nature">{T.nfceSelect}</Label>
          <Select
            id="nfce-nature"
            value={current?.id ?? ""}
            placeholder={loading ? T.loadingOption : T.selectOption}
            disabled={!canEdit || loading}
            options={nfceNatureChoices(rows ?? []).map((n) => ({ value: n.id, label: n.description }))}
            onChange={(event) => void chooseNfceNature(event.target.value)}
          />
          {nfceError !== null && (
            <p role="alert" className="text-sm text-status-rejected">
              {nfceError}
            </p>
          )}
          <p className="text-xs text-muted">{T.nfceHint}</p>
        </div>
        <DataTable columns={columns} rows={rows ?? []} getRowKey={(n) => n.id} loading={loading} error={failed} errorMessage={T.loadFailed} emptyMessage={T.empty} />
      </CardContent>
      {canEdit && <NatureDialog nature={editing} onClose={() => setEditing(undefined)} onSaved={reload} />}
    </Card>
  );
}
