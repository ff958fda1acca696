"use client";

import { formatCnpj, formatCurrency, formatDateOnly } from "@/shared/format";
import type { Product } from "@/shared/records";
import { Badge, Button, Card, CardContent, CardDescription, CardHeader, CardTitle, Input } from "@/ui";
import { enteringCount, formatAccessKey, payableRows, type NfeDecisions } from "../nfe-rules";
import type { NfeImport } from "../records";
import { INVENTORY_TEXTS as T } from "../texts";
import { NfeItemRow } from "./NfeItemRow";

export interface NfeReviewProps {
  nfe: NfeImport;
  decisions: NfeDecisions;
  entryDate: string;
  sending: boolean;
  showCost: boolean;
  onEntryDate: (date: string) => void;
  onPick: (itemNumber: number, product: Product) => void;
  onSkip: (itemNumber: number, skip: boolean) => void;
  onCancel: () => void;
  onConfirm: () => void;
}

export function NfeReview({ nfe, decisions, entryDate, sending, showCost, onEntryDate, onPick, onSkip, onCancel, onConfirm }: NfeReviewProps) {
  return (
    <div className="space-y-4">
      <Card>
        <CardHeader>
          <div className="flex flex-wrap items-center gap-2">
            <CardTitle>{T.nfeHeading(nfe.nfNumber, nfe.series)}</CardTitle>
            {nfe.homologation && <Badge variant="warning">{T.homologation}</Badge>}
          </div>
          <CardDescription className="font-mono">{formatAccessKey(nfe.accessKey)}</CardDescription>
        </CardHeader>
        <CardContent className="grid gap-4 text-sm md:grid-cols-4">
          <div>
            <p className="text-muted-fg">{T.supplier}</p>
            <p className="font-medium">{nfe.supplier}</p>
            {nfe.supplierId === null && <p className="text-xs text-status-pending">{T.newSupplier}</p>}
          </div>
          <div>
            <p className="text-muted-fg">{T.supplierCnpj}</p>
            <p>{formatCnpj(nfe.supplierCnpj)}</p>
          </div>
          <div>
            <p className="text-muted-fg">{T.issued}</p>
            <p>{formatDateOnly(nfe.issueDate)}</p>
          </div>
          <label className="space-y-1">
            <span className="text-muted-fg">{T.nfeEntryDate}</span>
            <Input type="date" min={nfe.issueDate} value={entryDate} required disabled={sending} onChange={(event) => onEntryDate(event.target.value)} />
          </label>
        </CardContent>
      </Card>
      <Card>
        <CardHeader>
          <CardTitle>{T.nfeItems(nfe.items.length)}</CardTitle>
          <CardDescription>{T.costNote}</CardDescription>
        </CardHeader>
        <CardContent>
          {nfe.items.map((item) => (
            <NfeItemRow
              key={item.itemNumber}
              item={item}
              decision={decisions[item.itemNumber]}
              showCost={showCost}
              disabled={sending}
              onPick={(product) => onPick(item.itemNumber, product)}
              onSkip={(skip) => onSkip(item.itemNumber, skip)}
            />
          ))}
          <div className="flex flex-wrap items-center justify-between gap-2 border-t border-border pt-3 text-sm">
            <span>{T.entering(enteringCount(nfe, decisions), nfe.items.length)}</span>
            <span>
              {T.nfeTotal} <strong className="tabular-nums">{formatCurrency(nfe.totalValue)}</strong>
            </span>
          </div>
        </CardContent>
      </Card>
      <Card>
        <CardHeader>
          <CardTitle>{T.payables}</CardTitle>
          <CardDescription>{nfe.installments.length > 0 ? T.withInstallments : T.withoutInstallments}</CardDescription>
        </CardHeader>
        <CardContent>
          <table className="w-full text-sm">
            <thead>
              <tr className="text-left text-muted-fg">
                <th className="py-1 font-medium">{T.installment}</th>
                <th className="py-1 font-medium">{T.dueDate}</th>
                <th className="py-1 text-right font-medium">{T.amount}</th>
              </tr>
            </thead>
            <tbody>
              {payableRows(nfe).map((row) => (
                <tr key={row.number} className="border-t border-border">
                  <td className="py-1">{row.number}</td>
                  <td className="py-1">{formatDateOnly(row.dueDate)}</td>
                  <td className="py-1 text-right tabular-nums">{formatCurrency(row.amount)}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </CardContent>
      </Card>
      <div className="flex justify-end gap-2">
        <Button type="button" variant="secondary" onClick={onCancel} disabled={sending}>
          {T.cancel}
        </Button>
        <Button type="button" onClick={onConfirm} disabled={sending}>
          {sending ? T.confirming : T.confirmEntry}
        </Button>
      </div>
    </div>
  );
}
