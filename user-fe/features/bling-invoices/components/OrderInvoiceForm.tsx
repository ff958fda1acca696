"use client";

import { formatCurrency, formatQuantity } from "@/shared/format";
import { Button, Label, PercentInput, QuantityTextInput, SegmentedControl, Select } from "@/ui";
import type { BlingOrderForInvoice } from "../api";
import { formatLongPrice } from "../format";
import { discountLeavesPrice, INVOICE_QUANTITY_RULES, type Checked, type InvoiceLines } from "../rules";
import { ORDER_INVOICE_TEXTS as T } from "../texts";

export type BillingMode = "total" | "partial";

export interface OrderInvoiceFormProps {
  order: BlingOrderForInvoice;
  natures: readonly { id: number; descricao: string }[];
  mode: BillingMode;
  quantities: Readonly<Record<string, string>>;
  discountText: string;
  natureId: string;
  built: Checked<InvoiceLines>;
  // While busy and once an emission is shown.
  locked: boolean;
  busy: boolean;
  onMode: (mode: BillingMode) => void;
  onQuantity: (itemId: string, text: string) => void;
  onDiscount: (text: string) => void;
  onNature: (id: string) => void;
  onPrepare: () => void;
}

const MODES = [
  { value: "total" as const, label: T.modeTotal },
  { value: "partial" as const, label: T.modePartial },
];

export function OrderInvoiceForm(props: OrderInvoiceFormProps) {
  const { order, natures, mode, quantities, discountText, natureId, built, locked, busy } = props;
  const preview = (itemId: string) => (built.ok ? built.value.previews.find((line) => line.itemId === itemId) : undefined);
  const blocked = order.blocking.length > 0;
  return (
    <form
      className="space-y-4"
      onSubmit={(event) => {
        event.preventDefault();
        props.onPrepare();
      }}
    >
      <fieldset disabled={locked} className="space-y-4">
        <SegmentedControl label={T.billing} options={MODES} value={mode} onChange={props.onMode} />
        <div className="grid gap-3 sm:grid-cols-2">
          <div className="space-y-1">
            <Label htmlFor="oi-discount">{T.discount}</Label>
            <PercentInput id="oi-discount" value={discountText} message={T.discountRange} accepts={discountLeavesPrice} onValueChange={props.onDiscount} />
            <p className="text-xs text-muted">{T.discountHint}</p>
          </div>
          <div className="space-y-1">
            <Label htmlFor="oi-nature">{T.nature}</Label>
            <Select
              id="oi-nature"
              placeholder={T.choose}
              options={natures.map((nature) => ({ value: String(nature.id), label: nature.descricao }))}
              value={natureId}
              onChange={(event) => props.onNature(event.target.value)}
            />
          </div>
        </div>
        <ul className="space-y-3">
          {order.items.map((item) => {
            const line = preview(item.id);
            return (
              <li key={item.id} className="grid gap-2 rounded-md border border-border p-3 text-sm sm:grid-cols-[1fr_8rem_repeat(3,9rem)]">
                <div>
                  <div className="font-medium">{T.itemTitle(item.code, item.description)}</div>
                  <div className="text-xs text-muted">{T.balance(formatQuantity(item.available), formatQuantity(item.quantity), item.unit)}</div>
                </div>
                <div className="space-y-1">
                  <Label htmlFor={`oi-q-${item.id}`}>{T.quantity}</Label>
                  <QuantityTextInput
                    id={`oi-q-${item.id}`}
                    {...INVOICE_QUANTITY_RULES}
                    className="text-right"
                    readOnly={mode === "total"}
                    value={quantities[item.id] ?? ""}
                    onValueChange={(text) => props.onQuantity(item.id, text)}
                  />
                </div>
                <div>
                  <div className="text-xs text-muted">{T.netPrice}</div>
                  <div className="tabular-nums">{formatLongPrice(item.unitPrice)}</div>
                </div>
                <div>
                  <div className="text-xs text-muted">{T.discountedPrice(discountText.trim())}</div>
                  <div className="tabular-nums">{line ? formatLongPrice(line.price) : T.dash}</div>
                </div>
                <div>
                  <div className="text-xs text-muted">{T.subtotal}</div>
                  <div className="tabular-nums">{line ? formatCurrency(line.cents / 100) : T.dash}</div>
                </div>
              </li>
            );
          })}
        </ul>
        {!built.ok && (
          <p role="alert" className="text-sm text-status-rejected">
            {built.error}
          </p>
        )}
        <p className="font-medium">{T.productsTotal(formatCurrency((built.ok ? built.value.totalCents : 0) / 100))}</p>
        <p className="text-xs text-muted">{T.note}</p>
        <Button type="submit" disabled={busy || !built.ok || natureId === "" || blocked}>
          {T.prepare}
        </Button>
      </fieldset>
    </form>
  );
}
