"use client";

import Link from "next/link";
import { useId, useRef, type KeyboardEvent } from "react";
import { cn, formatCurrency, fromCents, toCents } from "@/shared/format";
import { PAYMENT_METHOD_LABELS } from "@/shared/sales";
import { Button, Checkbox, Dialog, DialogBody, DialogFooter, DialogHeader, Label, MoneyTextInput, Select } from "@/ui";
import type { PaymentForm, PaymentTab } from "../hooks/usePaymentForm";
import type { FiscalOffer } from "../hooks/useFiscalOffer";
import { cashChange, INSTALLMENT_CHOICES, installmentAmount, isFullyPaid, leftToPay, paidCents, splitChange, willEmitNfce, type CounterMethod } from "../rules";
import { PAYMENT_TEXTS, SALE_FLOW_TEXTS } from "../texts";

const TABS: readonly { value: PaymentTab; label: string; symbol: string }[] = [
  { value: "dinheiro", label: "Dinheiro", symbol: "💵" },
  { value: "pix", label: "Pix", symbol: "⚡" },
  { value: "debito", label: "Débito", symbol: "💳" },
  { value: "credito", label: "Crédito", symbol: "💳" },
  { value: "credito_parcelado", label: PAYMENT_TEXTS.installmentsTab, symbol: "📆" },
  { value: "multiplos", label: PAYMENT_TEXTS.multiple, symbol: "⊞" },
];
const SPLIT_METHODS: readonly CounterMethod[] = ["dinheiro", "pix", "debito", "credito", "credito_parcelado"];
const CASH_SHORTCUTS = [50, 100, 200] as const;

export interface PaymentDialogProps {
  open: boolean;
  total: number;
  form: PaymentForm;
  fiscal: FiscalOffer;
  emitNfce: boolean;
  onEmitNfceChange: (on: boolean) => void;
  saving: boolean;
  // The sale is still being kept on this computer's disk, taking long: nothing is sent yet.
  keeping?: boolean;
  onConfirm: () => void;
  onClose: () => void;
}

function Summary({ rows }: { rows: readonly [string, string, boolean?][] }) {
  return (
    <dl className="space-y-1 rounded-[var(--radius)] bg-surface-2 p-3 text-sm">
      {rows.map(([label, value, strong]) => (
        <div key={label} className={cn("flex justify-between", strong && "font-semibold")}>
          <dt>{label}</dt>
          <dd className="tabular-nums">{value}</dd>
        </div>
      ))}
    </dl>
  );
}

function CashPanel({ total, form, onCovered }: { total: number; form: PaymentForm; onCovered: () => void }) {
  const received = form.receivedAmount ?? 0;
  // A cash sale ends from the keyboard: the amount handed over, then Enter.
  function keyDown(event: KeyboardEvent<HTMLInputElement>) {
    if (event.key !== "Enter") return;
    event.preventDefault();
    if (toCents(received) >= toCents(total)) onCovered();
  }
  return (
    <div className="space-y-3">
      <div className="space-y-1">
        <Label htmlFor="pos-cash-received">{PAYMENT_TEXTS.received}</Label>
        <MoneyTextInput id="pos-cash-received" placeholder="" value={form.received} onValueChange={form.setReceived} onKeyDown={keyDown} />
      </div>
      <div className="flex flex-wrap gap-2">
        <Button type="button" size="sm" variant="secondary" onClick={() => form.setReceived(form.twoDecimals(total))}>
          {PAYMENT_TEXTS.exact}
        </Button>
        {CASH_SHORTCUTS.filter((value) => value > total).map((value) => (
          <Button key={value} type="button" size="sm" variant="secondary" onClick={() => form.setReceived(form.twoDecimals(value))}>
            {"R$ " + value}
          </Button>
        ))}
      </div>
      <p className="text-xs text-muted">{PAYMENT_TEXTS.receivedHint}</p>
      <Summary
        rows={[
          [PAYMENT_TEXTS.receivedLabel, formatCurrency(received)],
          [PAYMENT_TEXTS.change, formatCurrency(cashChange(total, received)), true],
        ]}
      />
    </div>
  );
}

function InstallmentsPanel({ total, form }: { total: number; form: PaymentForm }) {
  const each = formatCurrency(installmentAmount(total, form.installments));
  return (
    <div className="space-y-3">
      <div className="space-y-1">
        <Label htmlFor="pos-installments">{PAYMENT_TEXTS.installments}</Label>
        <Select
          id="pos-installments"
          value={String(form.installments)}
          onChange={(event) => form.setInstallments(Number(event.target.value))}
          options={INSTALLMENT_CHOICES.map((n) => ({ value: String(n), label: PAYMENT_TEXTS.installmentOption(n, formatCurrency(installmentAmount(total, n))) }))}
        />
      </div>
      <p className="text-sm text-muted">{PAYMENT_TEXTS.installmentPlan(form.installments, each)}</p>
    </div>
  );
}

function SplitPanel({ total, form }: { total: number; form: PaymentForm }) {
  const left = leftToPay(total, form.lines);
  const paid = fromCents(paidCents(form.lines));
  const addDisabled = !((form.splitAmountValue ?? 0) > 0);
  function keyDown(event: KeyboardEvent<HTMLInputElement>) {
    if (event.key !== "Enter") return;
    event.preventDefault();
    if (!addDisabled) form.addSplit(total);
  }
  return (
    <div className="space-y-3">
      <p className="text-xs text-muted">{PAYMENT_TEXTS.splitHint}</p>
      <div className="flex flex-wrap items-end gap-2">
        <div className="space-y-1">
          <Label htmlFor="pos-split-method">{PAYMENT_TEXTS.splitMethod}</Label>
          <Select
            id="pos-split-method"
            value={form.splitMethod}
            onChange={(event) => form.setSplitMethod(event.target.value as CounterMethod)}
            options={SPLIT_METHODS.map((method) => ({ value: method, label: PAYMENT_METHOD_LABELS[method] }))}
          />
        </div>
        <div className="min-w-28 flex-1 space-y-1">
          <Label htmlFor="pos-split-amount">{PAYMENT_TEXTS.splitAmount}</Label>
          <MoneyTextInput
            id="pos-split-amount"
            value={form.splitAmount}
            placeholder={left > 0 ? form.twoDecimals(left) : "0,00"}
            onValueChange={form.setSplitAmount}
            onKeyDown={keyDown}
          />
        </div>
        {form.splitMethod === "credito_parcelado" && (
          <div className="space-y-1">
            <Label htmlFor="pos-split-installments">{PAYMENT_TEXTS.splitInstallments}</Label>
            <Select
              id="pos-split-installments"
              value={String(form.splitInstallments)}
              onChange={(event) => form.setSplitInstallments(Number(event.target.value))}
              options={INSTALLMENT_CHOICES.map((n) => ({ value: String(n), label: n + "x" }))}
            />
          </div>
        )}
        <Button type="button" disabled={addDisabled} onClick={() => form.addSplit(total)}>
          {PAYMENT_TEXTS.add}
        </Button>
      </div>
      {form.splitError && (
        <p role="alert" className="text-sm text-status-rejected">
          {PAYMENT_TEXTS.noChange(PAYMENT_METHOD_LABELS[form.splitError.method], formatCurrency(form.splitError.left))}
        </p>
      )}
      <div>
        <p className="text-xs font-medium text-muted">{PAYMENT_TEXTS.paymentsListed}</p>
        {form.lines.length === 0 ? (
          <p className="text-sm text-muted">{PAYMENT_TEXTS.noPayments}</p>
        ) : (
          <ul className="divide-y divide-border">
            {form.lines.map((line, index) => (
              <li key={index} className="flex items-center justify-between py-1 text-sm">
                <span>
                  {PAYMENT_METHOD_LABELS[line.method]}
                  {line.installments ? ` (${line.installments}x)` : ""}
                </span>
                <span className="flex items-center gap-2">
                  <span className="tabular-nums">{formatCurrency(line.amount)}</span>
                  <Button type="button" variant="ghost" size="sm" onClick={() => form.removeSplit(index)}>
                    {PAYMENT_TEXTS.removePayment}
                  </Button>
                </span>
              </li>
            ))}
          </ul>
        )}
      </div>
      <Summary
        rows={[
          [PAYMENT_TEXTS.totalDue, formatCurrency(total)],
          [PAYMENT_TEXTS.paid, formatCurrency(paid)],
          toCents(left) > 0
            ? [PAYMENT_TEXTS.left, formatCurrency(left), true]
            : [PAYMENT_TEXTS.change, formatCurrency(splitChange(total, form.lines)), true],
        ]}
      />
    </div>
  );
}

function FiscalPanel({ fiscal, emitNfce, onEmitNfceChange, saving }: Pick<PaymentDialogProps, "fiscal" | "emitNfce" | "onEmitNfceChange" | "saving">) {
  if (!fiscal.loaded || !fiscal.available) return null;
  if (fiscal.ready) {
    return <Checkbox label={PAYMENT_TEXTS.emitNfce} checked={emitNfce} disabled={saving} onChange={(event) => onEmitNfceChange(event.target.checked)} />;
  }
  return (
    <p className="text-sm text-muted">
      {PAYMENT_TEXTS.noInvoice}{" "}
      {fiscal.missing ? PAYMENT_TEXTS.missingPrefix + fiscal.missing.toLowerCase() + "." : PAYMENT_TEXTS.fiscalNotConfigured}{" "}
      <Link className="text-primary underline" href="/settings">
        {PAYMENT_TEXTS.seeMissing}
      </Link>
    </p>
  );
}

const NEXT_TAB_KEYS = ["ArrowRight", "ArrowDown"];
const PREVIOUS_TAB_KEYS = ["ArrowLeft", "ArrowUp"];

// The methods as a tab row: one stop in the tab order (the chosen method, where the dialog
// starts), the arrows move to the next method and choose it, Home and End to the first and last.
function MethodTabs({ form, panelId }: { form: PaymentForm; panelId: string }) {
  const buttons = useRef<(HTMLButtonElement | null)[]>([]);
  const chosen = TABS.findIndex((tab) => tab.value === form.tab);
  const onKeyDown = (event: KeyboardEvent, index: number) => {
    const target = NEXT_TAB_KEYS.includes(event.key)
      ? (index + 1) % TABS.length
      : PREVIOUS_TAB_KEYS.includes(event.key)
        ? (index + TABS.length - 1) % TABS.length
        : event.key === "Home"
          ? 0
          : event.key === "End"
            ? TABS.length - 1
            : null;
    if (target === null) return;
    event.preventDefault();
    form.chooseTab(TABS[target]!.value);
    buttons.current[target]?.focus();
  };
  return (
    <div role="tablist" className="grid grid-cols-3 gap-2">
      {TABS.map((tab, index) => (
        <button
          key={tab.value}
          ref={(element) => {
            buttons.current[index] = element;
          }}
          type="button"
          role="tab"
          id={`${panelId}-${tab.value}`}
          aria-selected={index === chosen}
          aria-controls={panelId}
          tabIndex={index === chosen ? 0 : -1}
          autoFocus={index === chosen}
          onClick={() => form.chooseTab(tab.value)}
          onKeyDown={(event) => onKeyDown(event, index)}
          className={cn(
            "flex flex-col items-center gap-1 rounded-[var(--radius)] border px-2 py-2 text-sm focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary",
            index === chosen ? "border-primary bg-primary-soft text-primary-soft-fg" : "border-border hover:bg-surface-2",
          )}
        >
          <span aria-hidden="true">{tab.symbol}</span>
          {tab.label}
        </button>
      ))}
    </div>
  );
}

export function PaymentDialog({ open, total, form, fiscal, emitNfce, onEmitNfceChange, saving, keeping = false, onConfirm, onClose }: PaymentDialogProps) {
  const panelId = useId();
  const nfce = willEmitNfce(fiscal, emitNfce);
  const blocked = saving || (form.tab === "multiplos" && !isFullyPaid(total, form.lines)) || (form.tab === "dinheiro" && form.receivedRefused);
  const single = form.tab !== "multiplos" && form.tab !== "dinheiro" && form.tab !== "credito_parcelado";
  return (
    <Dialog open={open} onClose={onClose}>
      <DialogHeader title={PAYMENT_TEXTS.title(formatCurrency(total))} onClose={onClose} />
      <DialogBody className="space-y-4">
        <MethodTabs form={form} panelId={panelId} />
        <div role="tabpanel" id={panelId} aria-labelledby={`${panelId}-${form.tab}`}>
          {form.tab === "dinheiro" && <CashPanel total={total} form={form} onCovered={() => !blocked && onConfirm()} />}
          {single && <p className="text-sm">{PAYMENT_TEXTS.chargedIn(PAYMENT_METHOD_LABELS[form.tab as CounterMethod])}</p>}
          {form.tab === "credito_parcelado" && <InstallmentsPanel total={total} form={form} />}
          {form.tab === "multiplos" && <SplitPanel total={total} form={form} />}
        </div>
        <FiscalPanel fiscal={fiscal} emitNfce={emitNfce} onEmitNfceChange={onEmitNfceChange} saving={saving} />
        {keeping && (
          <p role="status" className="text-sm text-status-pending">
            {SALE_FLOW_TEXTS.keeping}
          </p>
        )}
      </DialogBody>
      <DialogFooter className="justify-between">
        <Button type="button" variant="ghost" onClick={onClose}>
          {PAYMENT_TEXTS.back}
        </Button>
        <Button type="button" size="lg" disabled={blocked} onClick={onConfirm}>
          {saving ? (nfce ? PAYMENT_TEXTS.emitting : PAYMENT_TEXTS.saving) : nfce ? PAYMENT_TEXTS.confirmNfce : PAYMENT_TEXTS.confirm}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
