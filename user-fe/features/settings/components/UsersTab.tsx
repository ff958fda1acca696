"use client";

import { useState } from "react";
import { formatDate, ownEntry } from "@/shared/format";
import type { StoreUser } from "@/shared/records";
import { useAuth } from "@/shared/session";
import { useToast } from "@/shared/store-context";
import { Avatar, Badge, Button, Card, CardContent, CardHeader, CardTitle, DataTable, StatusBadge, type DataTableColumn } from "@/ui";
import type { SettingsData } from "../hooks/useSettingsData";
import { ROLE_LABELS, SETTINGS_TEXTS as T } from "../texts";
import { CashierPermissionsCard } from "./CashierPermissionsCard";
import { SellerDialog } from "./SellerDialog";

const percent = (value: number) => value.toLocaleString("pt-BR", { maximumFractionDigits: 2 });

function sellerSummary(user: StoreUser): string {
  if (!user.isSeller) return T.notSeller;
  const commission = `${percent(user.commissionPercent ?? 0)}${T.commissionSuffix}`;
  return user.maxDiscountPercent === null || user.maxDiscountPercent === undefined
    ? commission
    : `${commission}${T.discountUpTo}${percent(user.maxDiscountPercent)}%`;
}

export function UsersTab({ data }: { data: SettingsData }) {
  const { users, setUsers } = data;
  const { isAdminOrManager } = useAuth();
  const toast = useToast();
  const [editing, setEditing] = useState<StoreUser | null>(null);

  const columns: DataTableColumn<StoreUser>[] = [
    {
      key: "user",
      label: T.columnUser,
      render: (user) => (
        <div className="flex items-center gap-3">
          <Avatar name={user.name} size="sm" />
          <div className="min-w-0">
            <p className="font-medium">{user.name}</p>
            <p className="text-xs text-muted">{user.email}</p>
          </div>
        </div>
      ),
    },
    {
      key: "role",
      label: T.columnRole,
      render: (user) => <Badge variant={user.role === "admin" ? "default" : "secondary"}>{ownEntry(ROLE_LABELS, user.role) ?? user.role}</Badge>,
    },
    {
      key: "seller",
      label: T.columnSeller,
      render: (user) => (
        <div className="flex flex-wrap items-center gap-2">
          <span>{sellerSummary(user)}</span>
          {isAdminOrManager && user.storeId && (
            <Button type="button" variant="secondary" size="sm" aria-label={T.configureSeller(user.name)} onClick={() => setEditing(user)}>
              {T.configure}
            </Button>
          )}
        </div>
      ),
    },
    { key: "status", label: T.columnStatus, render: (user) => <StatusBadge status={user.status} /> },
    { key: "lastActivity", label: T.columnLastAccess, render: (user) => (user.lastActivity ? formatDate(user.lastActivity) : "—") },
  ];

  return (
    <div className="flex flex-col gap-4">
      <Card>
        <CardHeader className="flex-row items-center justify-between">
          <CardTitle>{T.usersTitle(users.length)}</CardTitle>
          <span title={T.soon}>
            <Button type="button" disabled>
              {T.addUser}
            </Button>
          </span>
        </CardHeader>
        <CardContent>
          <DataTable
            columns={columns}
            rows={users}
            getRowKey={(user) => user.id}
            loading={data.usersLoad === "loading"}
            error={data.usersLoad === "error"}
            emptyMessage={T.noUsers}
          />
        </CardContent>
      </Card>
      <CashierPermissionsCard data={data} />
      {editing && (
        <SellerDialog
          key={editing.id}
          user={editing}
          onClose={() => setEditing(null)}
          onSaved={(answer) => {
            setUsers((rows) => rows.map((row) => (row.id === answer.id ? { ...row, ...answer } : row)));
            setEditing(null);
            toast(T.sellerSaved(answer.name ?? editing.name));
          }}
        />
      )}
    </div>
  );
}
