"use client";

import { ChevronDown, ChevronRight } from "lucide-react";
import { Fragment, useState } from "react";
import { formatCurrency, formatQuantity } from "@/shared/format";
import { Button } from "@/ui";
import type { NfeDraft, NfeDraftItem } from "../api";
import { itemFieldSpec, NFE_ITEM_TAX_FIELD_KEYS, usesCsosn } from "../rules";
import { NFE_DRAFT_TEXTS as T } from "../texts";
import { NfeDraftFieldInput } from "./NfeDraftFieldInput";

export interface NfeDraftItemsTableProps {
  draft: NfeDraft;
  readOnly: boolean;
  resetCount: number;
  onSet: (itemId: string, key: string, text: string) => void;
  onRestore: (itemId: string, key: string) => void;
}

const taxText = (value: number | null) => (value === null ? T.missing : formatCurrency(value));

export function NfeDraftItemsTable({ draft, readOnly, resetCount, onSet, onRestore }: NfeDraftItemsTableProps) {
  const [open, setOpen] = useState<ReadonlySet<string>>(new Set());
  const taxCode = usesCsosn(draft.issuer.crt) ? "csosn" : "icmsCst";
  const input = (item: NfeDraftItem, key: string, hiddenLabel = true) => (
    <NfeDraftFieldInput
      spec={itemFieldSpec(key)}
      field={item.fields[key] ?? { value: null, suggested: null, edited: false }}
      readOnly={readOnly}
      editable={draft.editable}
      resetCount={resetCount}
      hiddenLabel={hiddenLabel}
      onSave={(text) => onSet(item.id, key, text)}
      onRestore={() => onRestore(item.id, key)}
    />
  );
  const toggle = (id: string) =>
    setOpen((current) => {
      const next = new Set(current);
      if (!next.delete(id)) next.add(id);
      return next;
    });

  return (
    <div className="overflow-x-auto rounded-[var(--radius)] border border-border">
      <table className="w-full text-sm">
        <thead className="bg-surface-2 text-left text-xs text-muted">
          <tr>
            <th className="w-10 p-2">
              <span className="sr-only">{T.colExpand}</span>
            </th>
            <th className="p-2">{T.colItem}</th>
            <th className="p-2 text-right">{T.colQuantity}</th>
            <th className="p-2 text-right">{T.colPrice}</th>
            <th className="p-2">{T.colCfop}</th>
            <th className="p-2">{taxCode === "csosn" ? T.colCsosn : T.colIcmsCst}</th>
            <th className="p-2">{T.colNcm}</th>
            <th className="p-2 text-right">{T.colProducts}</th>
          </tr>
        </thead>
        <tbody>
          {draft.items.map((item) => (
            <Fragment key={item.id}>
              <tr className="border-t border-border align-top">
                <td className="p-2">
                  <Button type="button" variant="ghost" size="icon" aria-label={T.expand(item.label)} aria-expanded={open.has(item.id)} onClick={() => toggle(item.id)}>
                    {open.has(item.id) ? <ChevronDown aria-hidden="true" /> : <ChevronRight aria-hidden="true" />}
                  </Button>
                </td>
                <td className="p-2">
                  <div className="font-mono text-xs text-muted">{item.code}</div>
                  <div>{item.description}</div>
                  <div className="text-xs text-muted">
                    {T.balance.replace("{ordered}", formatQuantity(item.balance.ordered)).replace("{invoiced}", formatQuantity(item.balance.invoiced))}
                    <strong>{formatQuantity(item.balance.available)}</strong>
                  </div>
                  {item.balance.inOtherDrafts > 0 && <div className="text-xs text-status-pending">{T.inOtherDrafts(formatQuantity(item.balance.inOtherDrafts))}</div>}
                </td>
                <td className="p-2">{input(item, "quantity")}</td>
                <td className="p-2">{input(item, "unitPrice")}</td>
                <td className="p-2">{input(item, "cfop")}</td>
                <td className="p-2">{input(item, taxCode)}</td>
                <td className="p-2">{input(item, "ncm")}</td>
                <td className="p-2 text-right tabular-nums">{formatCurrency(item.products)}</td>
              </tr>
              {open.has(item.id) && (
                <tr className="border-t border-border bg-surface-2/40">
                  <td />
                  <td colSpan={7} className="space-y-3 p-3">
                    <div className="grid gap-3 sm:grid-cols-3 lg:grid-cols-5">
                      {NFE_ITEM_TAX_FIELD_KEYS.map((key) => (
                        <Fragment key={key}>{input(item, key, false)}</Fragment>
                      ))}
                    </div>
                    <p className="text-xs text-muted">{T.itemTaxes(taxText(item.icms.value), taxText(item.ipi.value), taxText(item.pis.value), taxText(item.cofins.value))}</p>
                  </td>
                </tr>
              )}
            </Fragment>
          ))}
        </tbody>
      </table>
    </div>
  );
}
