"use client";

import { useEffect, useRef, useState } from "react";
import { formatCnpj } from "@/shared/format";
import { Badge, Button, Card, CardContent, CardDescription, CardHeader, CardTitle, DataTable, type DataTableColumn } from "@/ui";
import { fiscalIssuersApi, type FiscalIssuer } from "../api";
import { RowEditButton } from "./RowEditButton";
import { useRegisterList } from "../hooks/use-register-list";
import { ISSUER_TEXTS as T } from "../texts";
import { IssuerDialog } from "./IssuerDialog";

// `companyKey` names the company's saved name and CNPJ: the company's own issuer row mirrors them,
// so a change saved on the company form reads the list again.
export function FiscalIssuersCard({ companyKey }: { companyKey?: string }) {
  const { rows, failed, reload } = useRegisterList(fiscalIssuersApi.listFiscalIssuers);
  const shownFor = useRef(companyKey);
  useEffect(() => {
    if (shownFor.current === companyKey) return;
    shownFor.current = companyKey;
    reload();
  }, [companyKey, reload]);
  const [editing, setEditing] = useState<FiscalIssuer | null | undefined>(undefined);

  const columns: DataTableColumn<FiscalIssuer>[] = [
    {
      key: "issuer",
      label: T.columns.issuer,
      render: (issuer) => (
        <span className="flex flex-wrap items-center gap-2">
          {issuer.tradeName ?? issuer.legalName}
          {issuer.systemKey === "company" && <Badge>{T.companyBadge}</Badge>}
          {!issuer.active && <Badge variant="secondary">{T.inactiveBadge}</Badge>}
        </span>
      ),
    },
    { key: "cnpj", label: T.columns.cnpj, render: (issuer) => formatCnpj(issuer.cnpj) },
    { key: "uf", label: T.columns.uf },
    { key: "crt", label: T.columns.crt },
    {
      key: "edit",
      label: "",
      align: "right",
      render: (issuer) => (
        <RowEditButton label={T.edit(issuer.legalName)} onClick={() => setEditing(issuer)} />
      ),
    },
  ];

  return (
    <Card>
      <CardHeader className="flex-row items-center justify-between">
        <CardTitle>{T.title}</CardTitle>
        <Button onClick={() => setEditing(null)}>{T.add}</Button>
      </CardHeader>
      <CardContent className="space-y-4">
        <CardDescription>{T.intro}</CardDescription>
        <DataTable columns={columns} rows={rows ?? []} getRowKey={(i) => i.id} loading={rows === null && !failed} error={failed} errorMessage={T.loadFailed} emptyMessage={T.empty} />
      </CardContent>
      <IssuerDialog issuer={editing} onClose={() => setEditing(undefined)} onSaved={reload} />
    </Card>
  );
}
