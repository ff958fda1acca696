"use client";

import { ArrowLeft, Plus } from "lucide-react";
import Link from "next/link";
import { useRouter } from "next/navigation";
import { useState, type FormEvent } from "react";
import { formatCurrency, fromCents, shopToday } from "@/shared/format";
import { useSubmissionKey } from "@/shared/api";
import type { Product } from "@/shared/records";
import { routes } from "@/shared/routes";
import { PERMISSIONS, usePermissions, useToast } from "@/shared/store-context";
import { Button, Card, CardContent, CardHeader, CardTitle, Input, Label, LoadErrorAlert, PageHeader } from "@/ui";
import { purchasesApi } from "../api";
import { emptyLine, pickProduct, purchaseError, purchaseRequest, purchaseTotalCents, type PurchaseForm, type PurchaseLine } from "../rules";
import { PURCHASE_TEXTS as T } from "../texts";
import { PurchaseLineRow } from "./PurchaseLineRow";
import { SupplierField } from "./SupplierField";

function DateField({ id, label, value, disabled, onChange }: { id: string; label: string; value: string; disabled: boolean; onChange: (value: string) => void }) {
  return (
    <div className="space-y-1">
      <Label htmlFor={id}>{label}</Label>
      <Input id={id} type="date" value={value} disabled={disabled} onChange={(event) => onChange(event.target.value)} />
    </div>
  );
}

export function NewPurchasePage() {
  const router = useRouter();
  const toast = useToast();
  const { hasPermission } = usePermissions();
  const mayRegister = hasPermission(PERMISSIONS.FINANCE_REGISTER);
  const submission = useSubmissionKey();
  const [form, setForm] = useState<PurchaseForm>(() => ({
    supplierId: null,
    supplierText: "",
    documentNumber: "",
    issueDate: shopToday(),
    dueDate: shopToday(),
    installments: "1",
    lines: [emptyLine(1)],
  }));
  const [nextLine, setNextLine] = useState(2);
  const [sending, setSending] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const change = (changes: Partial<PurchaseForm>) => setForm((current) => ({ ...current, ...changes }));
  const changeLine = (line: number, changes: Partial<PurchaseLine>) =>
    setForm((current) => ({ ...current, lines: current.lines.map((entry) => (entry.line === line ? { ...entry, ...changes } : entry)) }));

  const pick = (line: number, product: Product) => {
    const result = pickProduct(form.lines, line, product);
    if ("error" in result) setError(result.error);
    else change({ lines: result.lines });
  };

  const addLine = () => {
    change({ lines: [...form.lines, emptyLine(nextLine)] });
    setNextLine(nextLine + 1);
  };

  async function register(event: FormEvent) {
    event.preventDefault();
    if (sending || !mayRegister) return;
    const fault = purchaseError(form);
    if (fault) {
      setError(fault);
      return;
    }
    const request = purchaseRequest(form);
    setError(null);
    setSending(true);
    try {
      await purchasesApi.createPurchase(request, { idempotencyKey: submission.keyFor(request) });
      toast(T.registered);
      router.push(routes.inventory.purchases);
    } catch (failure) {
      // A lost answer keeps the key for the retry; a refusal lets the next try be a new one.
      submission.settle(failure);
      setError(T.registerFailed);
    } finally {
      setSending(false);
    }
  }

  return (
    <form className="space-y-4" onSubmit={register} noValidate>
      <Link href={routes.inventory.purchases} className="inline-flex items-center gap-1 text-sm text-muted-fg hover:text-foreground">
        <ArrowLeft className="size-4" />
        {T.backToPurchases}
      </Link>
      <PageHeader title={T.newTitle} />
      <Card>
        <CardHeader>
          <CardTitle>{T.documentCard}</CardTitle>
        </CardHeader>
        <CardContent className="grid gap-4 sm:grid-cols-3">
          <SupplierField text={form.supplierText} disabled={sending} onChange={(supplierText, supplierId) => change({ supplierText, supplierId })} />
          <div className="space-y-1">
            <Label htmlFor="purchase-document-number">{T.documentNumber}</Label>
            <Input id="purchase-document-number" value={form.documentNumber} disabled={sending} onChange={(event) => change({ documentNumber: event.target.value })} />
          </div>
          <DateField id="purchase-issue-date" label={T.issueDate} value={form.issueDate} disabled={sending} onChange={(issueDate) => change({ issueDate })} />
        </CardContent>
      </Card>
      <Card>
        <CardHeader>
          <CardTitle>{T.itemsCard}</CardTitle>
        </CardHeader>
        <CardContent className="space-y-3">
          {form.lines.map((line) => (
            <PurchaseLineRow
              key={line.line}
              line={line}
              excludeIds={form.lines.flatMap((other) => (other.line !== line.line && other.productId ? [other.productId] : []))}
              canRemove={form.lines.length > 1}
              disabled={sending}
              showCost={hasPermission(PERMISSIONS.VIEW_COST)}
              onPick={(product) => pick(line.line, product)}
              onChange={(changes) => changeLine(line.line, changes)}
              onRemove={() => change({ lines: form.lines.filter((entry) => entry.line !== line.line) })}
            />
          ))}
          <Button type="button" variant="secondary" size="sm" disabled={sending} onClick={addLine}>
            <Plus className="size-4" />
            {T.addItem}
          </Button>
        </CardContent>
      </Card>
      <Card>
        <CardHeader>
          <CardTitle>{T.paymentCard}</CardTitle>
        </CardHeader>
        <CardContent className="grid gap-4 sm:grid-cols-2">
          <DateField id="purchase-due-date" label={T.dueDate} value={form.dueDate} disabled={sending} onChange={(dueDate) => change({ dueDate })} />
          <div className="space-y-1">
            <Label htmlFor="purchase-installments">{T.installments}</Label>
            <Input id="purchase-installments" inputMode="numeric" value={form.installments} disabled={sending} onChange={(event) => change({ installments: event.target.value })} />
            <p className="text-xs text-muted">{T.installmentsHelp}</p>
          </div>
        </CardContent>
      </Card>
      <div className="flex flex-wrap items-center justify-between gap-3">
        <p className="text-sm">
          {T.totalPrefix}
          <strong>{formatCurrency(fromCents(purchaseTotalCents(form.lines)))}</strong>
        </p>
        <div className="flex gap-2">
          <Button variant="secondary" asChild>
            <Link href={routes.inventory.purchases}>{T.cancel}</Link>
          </Button>
          <Button type="submit" disabled={sending || !mayRegister}>
            {sending ? T.registering : T.register}
          </Button>
        </div>
      </div>
      {!mayRegister && <p className="text-sm text-muted-fg">{T.noPermission}</p>}
      {error && <LoadErrorAlert message={error} />}
    </form>
  );
}
