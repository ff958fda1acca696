"use client";

import { useEffect, useRef, useState } from "react";
import { useToast } from "@/shared/store-context";
import { Button, Card, CardContent, CardDescription, CardHeader, CardTitle, Input, Label, PercentInput } from "@/ui";
import { settingsApi, type PaymentTerm } from "../api";
import { methodLabel, termBody, termRows, type TermRow } from "./rules";
import { FINANCE_SETTINGS_TEXTS as T } from "./texts";

export interface CardFeesCardProps {
  terms: PaymentTerm[];
  onChanged: () => void;
}

// Settlement days and card fee per payment method, one row saved at a time. The reload after a
// save rebuilds the saved row from the answer and keeps what was typed, unsaved, in the others.
export function CardFeesCard({ terms, onChanged }: CardFeesCardProps) {
  const toast = useToast();
  const [rows, setRows] = useState<TermRow[]>(() => termRows(terms));
  const [saving, setSaving] = useState<string | null>(null);
  const edited = useRef(new Set<string>());

  useEffect(() => {
    setRows((current) => termRows(terms).map((row) => (edited.current.has(row.method) ? (current.find((typed) => typed.method === row.method) ?? row) : row)));
  }, [terms]);

  function edit(method: string, field: keyof Omit<TermRow, "method">, value: string) {
    edited.current.add(method);
    setRows((current) => current.map((row) => (row.method === method ? { ...row, [field]: value } : row)));
  }

  async function save(row: TermRow) {
    const read = termBody(row);
    if (!read.ok) return toast(read.message);
    setSaving(row.method);
    try {
      await settingsApi.savePaymentTerm(read.body);
      edited.current.delete(row.method);
      toast(T.termSaved);
      onChanged();
    } catch {
      toast(T.termFailed);
    } finally {
      setSaving(null);
    }
  }

  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.feesTitle}</CardTitle>
        <CardDescription>{T.feesExplain}</CardDescription>
      </CardHeader>
      <CardContent className="flex flex-col gap-4">
        {rows.map((row) => {
          const id = "finance-term-" + row.method;
          return (
            <div key={row.method} role="group" aria-label={methodLabel(row.method)} className="flex flex-wrap items-end gap-3">
              <div className="flex min-w-48 flex-col gap-1.5">
                <Label htmlFor={id + "-label"}>{methodLabel(row.method)}</Label>
                <Input id={id + "-label"} placeholder={T.machineName} value={row.label} onChange={(event) => edit(row.method, "label", event.target.value)} />
              </div>
              <div className="flex flex-col gap-1.5">
                <Label htmlFor={id + "-days"}>{T.days}</Label>
                <Input id={id + "-days"} inputMode="numeric" className="w-28" value={row.days} onChange={(event) => edit(row.method, "days", event.target.value)} />
              </div>
              <div className="flex flex-col gap-1.5">
                <Label htmlFor={id + "-fee"}>{T.fee}</Label>
                <PercentInput id={id + "-fee"} className="w-28" placeholder={T.feeUnknown} value={row.fee} message={(reason) => (reason === "decimals" ? T.feeDecimals : T.badFee)} onValueChange={(text) => edit(row.method, "fee", text)} />
              </div>
              <Button variant="secondary" disabled={saving === row.method} onClick={() => void save(row)}>
                {T.save}
              </Button>
            </div>
          );
        })}
      </CardContent>
    </Card>
  );
}
