"use client";

import { useState } from "react";
import { formatDocumentDigits } from "@/shared/format";
import { useToast } from "@/shared/store-context";
import { PARTY_NAME_MAX } from "@/shared/records";
import { Button, Card, CardContent, CardDescription, CardHeader, CardTitle, Input, Label, TextLengthHint } from "@/ui";
import { purchasesApi, type Supplier } from "@/features/purchases";
import { FINANCE_SETTINGS_TEXTS as T } from "./texts";

export interface SuppliersCardProps {
  suppliers: Supplier[];
  onChanged: () => void;
}

// Adds a supplier or deactivates one (at once, no confirmation); both reload the tab.
export function SuppliersCard({ suppliers, onChanged }: SuppliersCardProps) {
  const toast = useToast();
  const [name, setName] = useState("");
  const [document, setDocument] = useState("");
  const [adding, setAdding] = useState(false);

  async function add() {
    setAdding(true);
    try {
      await purchasesApi.createSupplier({ name: name.trim(), document: document.trim() || undefined });
      setName("");
      setDocument("");
      toast(T.supplierAdded);
      onChanged();
    } catch {
      toast(T.supplierFailed);
    } finally {
      setAdding(false);
    }
  }

  async function deactivate(id: string) {
    try {
      await purchasesApi.deleteSupplier(id);
      onChanged();
    } catch {
      toast(T.deactivateFailed);
    }
  }

  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.suppliersTitle}</CardTitle>
        <CardDescription>{T.suppliersExplain}</CardDescription>
      </CardHeader>
      <CardContent className="flex flex-col gap-4">
        <div className="flex flex-wrap items-end gap-3">
          <div className="flex flex-col gap-1.5">
            <Label htmlFor="finance-supplier-name">{T.supplierName}</Label>
            <Input id="finance-supplier-name" maxLength={PARTY_NAME_MAX} value={name} onChange={(event) => setName(event.target.value)} />
            <TextLengthHint text={name} max={PARTY_NAME_MAX} />
          </div>
          <div className="flex flex-col gap-1.5">
            <Label htmlFor="finance-supplier-document">{T.supplierDocument}</Label>
            <Input id="finance-supplier-document" placeholder={T.optional} value={document} onChange={(event) => setDocument(event.target.value)} />
          </div>
          <Button disabled={adding || name.trim() === ""} onClick={() => void add()}>
            {T.add}
          </Button>
        </div>
        {suppliers.length === 0 && <p className="text-sm text-muted-fg">{T.noSuppliers}</p>}
        {suppliers.length > 0 && (
          <ul className="divide-y divide-border" aria-label={T.suppliersTitle}>
            {suppliers.map((supplier) => (
              <li key={supplier.id} className="flex items-center justify-between gap-3 py-2 text-sm">
                <span className="line-clamp-2 min-w-0 wrap-anywhere" title={supplier.name}>
                  {supplier.name}
                  {supplier.document && <span className="text-muted-fg">{" " + formatDocumentDigits(supplier.document)}</span>}
                  {!supplier.active && <span className="text-muted-fg">{" " + T.inactive}</span>}
                </span>
                {supplier.active && (
                  <Button size="sm" variant="secondary" onClick={() => void deactivate(supplier.id)}>
                    {T.deactivate}
                  </Button>
                )}
              </li>
            ))}
          </ul>
        )}
      </CardContent>
    </Card>
  );
}
