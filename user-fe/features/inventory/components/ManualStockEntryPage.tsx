"use client";

import { ArrowLeft } from "lucide-react";
import Link from "next/link";
import { useRouter } from "next/navigation";
import { useCallback, useMemo, useState } from "react";
import { CapturePoint, productAttributesApi, type ProductSearch } from "@/features/products";
import { formatCurrency, shopToday } from "@/shared/format";
import { listLocalAttributes, openOfflineDb, useOfflineSync, uuidV7 } from "@/shared/offline";
import type { Product, ProductAttribute } from "@/shared/records";
import { routes } from "@/shared/routes";
import { PERMISSIONS, usePermissions, useToast } from "@/shared/store-context";
import { Button, Card, CardContent, CardHeader, CardTitle, Input, LoadErrorAlert, PageHeader, Textarea } from "@/ui";
import { inventoryApi } from "../api";
import { useEntryLines } from "../hooks/useEntryLines";
import { useSubmissionKey } from "@/shared/api";
import { entryError, entryRequest, entryTotal } from "../manual-entry-rules";
import { failureText } from "@/shared/api";
import { INVENTORY_TEXTS as T } from "../texts";
import { ManualEntryLineRow } from "./ManualEntryLineRow";

export function ManualStockEntryPage() {
  const router = useRouter();
  const toast = useToast();
  const { hasPermission } = usePermissions();
  const offline = useOfflineSync();
  const local = offline.catalog.local;
  const submission = useSubmissionKey();
  const [date, setDate] = useState(shopToday);
  const [reason, setReason] = useState("");
  const [notes, setNotes] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [sending, setSending] = useState(false);

  const loadAttributes = useCallback(
    async (product: Product): Promise<ProductAttribute[]> =>
      local
        ? ((await listLocalAttributes(await openOfflineDb(), product.category || null, CapturePoint.INVENTORY_ENTRY)) as unknown as ProductAttribute[])
        : productAttributesApi.listApplicableAttributes(product.category, CapturePoint.INVENTORY_ENTRY),
    [local],
  );
  const entry = useEntryLines({ loadAttributes, setError });
  const { lines } = entry;
  const catalog = offline.catalog;
  const search = useMemo<ProductSearch | undefined>(() => (local ? async (text, limit) => (await catalog.products(text)).slice(0, limit) : undefined), [local, catalog]);
  const mayConfirm = !sending && lines.length > 0 && hasPermission(PERMISSIONS.MANUAL_ADJUSTMENT);

  const confirm = async () => {
    if (lines.length === 0) return;
    // A cleared date input would otherwise reach the request as an invalid date.
    const refusal = entryError(lines) ?? (date === "" ? T.entryDateRequired : null);
    if (refusal) {
      setError(refusal);
      return;
    }
    setError(null);
    setSending(true);
    try {
      const details = { date, reason, notes };
      if (local) {
        const request = entryRequest(details, lines, { newId: uuidV7 });
        const answer = await offline.recordStockMovement({ ...request }, { label: T.summaryLabel(lines.length), total: entryTotal(lines) });
        toast(answer.queued ? T.savedOffline : T.saved);
        router.push(answer.queued ? routes.sync : routes.inventory.list);
      } else {
        const request = entryRequest(details, lines, null);
        await inventoryApi.createInventoryMovement(request, { idempotencyKey: submission.keyFor(request) });
        router.push(routes.inventory.list);
      }
    } catch (failure) {
      submission.settle(failure);
      setError(failureText(failure, T.createFailed));
      setSending(false);
    }
  };

  return (
    <div className="space-y-4">
      <PageHeader
        title={T.manualTitle}
        actions={
          <Link href={routes.inventory.list} className="inline-flex items-center gap-1 text-sm text-muted-fg hover:text-foreground">
            <ArrowLeft className="size-4" />
            {T.backToList}
          </Link>
        }
      />
      <Card>
        <CardHeader>
          <CardTitle>{T.detailsCard}</CardTitle>
        </CardHeader>
        <CardContent className="grid gap-3 md:grid-cols-3">
          <label className="space-y-1 text-sm font-medium">
            <span>{T.entryDate}</span>
            <Input type="date" value={date} onChange={(event) => setDate(event.target.value)} disabled={sending} />
          </label>
          <label className="space-y-1 text-sm font-medium">
            <span>{T.reason}</span>
            <Input value={reason} placeholder={T.reasonPlaceholder} onChange={(event) => setReason(event.target.value)} disabled={sending} />
          </label>
          <label className="space-y-1 text-sm font-medium md:col-span-3">
            <span>{T.notes}</span>
            <Textarea value={notes} placeholder={T.notesPlaceholder} onChange={(event) => setNotes(event.target.value)} disabled={sending} />
          </label>
        </CardContent>
      </Card>
      <Card>
        <CardHeader className="flex flex-row items-center justify-between">
          <CardTitle>{T.itemsCard(lines.length)}</CardTitle>
          <Button type="button" variant="secondary" onClick={entry.addLine} disabled={sending}>
            {T.addItem}
          </Button>
        </CardHeader>
        <CardContent className="space-y-3">
          {lines.length === 0 && <p className="text-sm text-muted-fg">{T.noItems}</p>}
          {lines.map((line) => (
            <ManualEntryLineRow
              key={line.lineNumber}
              line={line}
              excludeIds={lines.flatMap((other) => (other.lineNumber !== line.lineNumber && other.productId ? [other.productId] : []))}
              search={search}
              showCost={hasPermission(PERMISSIONS.VIEW_COST)}
              disabled={sending}
              onPick={(product) => void entry.pick(line.lineNumber, product)}
              onQuantity={(quantity) => entry.setQuantity(line.lineNumber, quantity)}
              onCost={(cost) => entry.setCost(line.lineNumber, cost)}
              onUnitValue={(unitIndex, attributeId, value) => entry.setUnitValue(line.lineNumber, unitIndex, attributeId, value)}
              onRemove={() => entry.removeLine(line.lineNumber)}
            />
          ))}
          <div className="flex items-center justify-between border-t border-border pt-3 text-sm">
            <span>{T.itemsCount(lines.length)}</span>
            <span>
              {T.totalValue} <strong className="tabular-nums">{formatCurrency(entryTotal(lines))}</strong>
            </span>
          </div>
        </CardContent>
      </Card>
      {error && <LoadErrorAlert message={error} />}
      <div className="flex justify-end gap-2">
        <Button variant="secondary" asChild>
          <Link href={routes.inventory.list}>{T.cancel}</Link>
        </Button>
        <Button type="button" onClick={() => void confirm()} disabled={!mayConfirm}>
          {sending ? T.saving : T.confirmEntry}
        </Button>
      </div>
    </div>
  );
}
