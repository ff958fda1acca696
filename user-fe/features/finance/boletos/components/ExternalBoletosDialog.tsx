"use client";

import { useEffect, useRef, useState } from "react";
import { billingApi, boletoStatusLabel, formatNossoNumero, type ExternalBoleto, type ExternalBoletoScan } from "@/features/billing";
import { apiErrorMessage, underKeptKey } from "@/shared/api";
import { formatCurrency, formatDateOnly, formatDateTime } from "@/shared/format";
import { useToast } from "@/shared/store-context";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, Label, SegmentedControl, Select } from "@/ui";
import { useIncomeCategories } from "@/shared/finance-categories";
import { payerDocumentOrNone } from "../rules";
import { SITE_BOLETOS_TEXTS as T } from "../batch-texts";

export interface ExternalBoletosDialogProps {
  open: boolean;
  onClose: () => void;
  onChanged: () => void;
}

type Days = "30" | "60" | "90";
const SCAN_POLL_MS = 3000;
const DAY_OPTIONS = (["30", "60", "90"] as const).map((value) => ({ value, label: T.days(value) }));
const pause = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));
type ScanResult = NonNullable<ExternalBoletoScan["result"]>;

function SiteBoletoItem({ boleto, categories, onDone }: { boleto: ExternalBoleto; categories: { id: string; name: string }[]; onDone: (notice: string) => void }) {
  const [installmentId, setInstallmentId] = useState(boleto.candidates[0]?.installmentId ?? "");
  const [categoryId, setCategoryId] = useState("");
  // One request per slip at a time: a double click never makes two receivables.
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const category = categoryId || categories[0]?.id || "";

  async function act(work: () => Promise<unknown>, notice: string) {
    if (busy) return;
    setBusy(true);
    setError(null);
    try {
      await work();
      onDone(notice);
    } catch (failure) {
      setError(apiErrorMessage(failure, T.attachFailed));
      setBusy(false);
    }
  }

  const number = formatNossoNumero(boleto.nossoNumero) ?? boleto.nossoNumero;
  const details =
    payerDocumentOrNone(boleto.payerDocument) +
    (boleto.dueDate ? T.dueOn(formatDateOnly(boleto.dueDate)) : "") +
    " · " +
    boletoStatusLabel(boleto.status, "bankSite") +
    (boleto.customerName ? T.customer(boleto.customerName) : T.noCustomer);
  const { suggestion } = boleto;
  // A retry after a lost answer goes under the first try's key (kept beyond the dialog), so the
  // back-end answers the first attachment instead of refusing a slip it already attached.
  const attachTo = (target: string) =>
    act(() => underKeptKey(`site-attach:${boleto.nossoNumero}:${target}`, (idempotencyKey) => billingApi.attachExternalBoleto(boleto.nossoNumero, target, { idempotencyKey })), T.attached);
  const createReceivable = () =>
    act(() => underKeptKey(`site-create:${boleto.nossoNumero}:${category}`, (idempotencyKey) => billingApi.createReceivableFromExternalBoleto(boleto.nossoNumero, category, { idempotencyKey })), T.created);
  return (
    <li aria-label={T.slip(number, boleto.payerName ?? T.noPayer)} className="space-y-2 rounded-lg border border-border p-3">
      <div className="flex flex-wrap justify-between gap-2">
        <span className="font-medium">{T.slip(number, boleto.payerName ?? T.noPayer)}</span>
        <span className="font-semibold">{formatCurrency(boleto.amount)}</span>
      </div>
      <div className="text-muted-fg">{details}</div>
      {suggestion ? (
        <div className="flex flex-wrap items-center gap-2">
          <span>{T.suggested(suggestion.description, suggestion.number, formatDateOnly(suggestion.dueDate), formatCurrency(suggestion.amount))}</span>
          <Button size="sm" disabled={busy} onClick={() => void attachTo(suggestion.installmentId)}>
            {T.attachSuggested}
          </Button>
        </div>
      ) : (
        boleto.candidates.length > 0 && (
          <div className="flex flex-wrap items-end gap-2">
            <div className="space-y-1">
              <Label htmlFor={`attach-${boleto.nossoNumero}`}>{T.pickAccount}</Label>
              <Select
                id={`attach-${boleto.nossoNumero}`}
                value={installmentId}
                onChange={(event) => setInstallmentId(event.target.value)}
                options={boleto.candidates.map((candidate) => ({
                  value: candidate.installmentId,
                  label: T.candidate(candidate.description, candidate.number, formatDateOnly(candidate.dueDate), formatCurrency(candidate.amount)),
                }))}
              />
            </div>
            <Button size="sm" variant="outline" disabled={busy || !installmentId} onClick={() => void attachTo(installmentId)}>
              {T.attach}
            </Button>
          </div>
        )
      )}
      {!suggestion && (
        <div className="flex flex-wrap items-end gap-2">
          <div className="space-y-1">
            <Label htmlFor={`category-${boleto.nossoNumero}`}>{T.category}</Label>
            <Select
              id={`category-${boleto.nossoNumero}`}
              value={category}
              onChange={(event) => setCategoryId(event.target.value)}
              options={categories.map((option) => ({ value: option.id, label: option.name }))}
            />
          </div>
          <Button size="sm" variant="outline" disabled={busy || !category} aria-busy={busy} onClick={() => void createReceivable()}>
            {T.create}
          </Button>
        </div>
      )}
      {error && (
        <p role="alert" className="text-status-rejected">
          {error}
        </p>
      )}
    </li>
  );
}

// The slips the store issued on the bank's site: a scan of the last days, polled while the bank
// works through it, and each slip pointed at its receivable or made into a new one.
export function ExternalBoletosDialog({ open, onClose, onChanged }: ExternalBoletosDialogProps) {
  const toast = useToast();
  const [days, setDays] = useState<Days>("60");
  const [result, setResult] = useState<ScanResult | null>(null);
  const [running, setRunning] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const categories = useIncomeCategories(open);
  const attached = useRef(false);
  // Each polling loop has its number; a newer one or closing the dialog ends the older.
  const run = useRef(0);

  async function poll(scan: ExternalBoletoScan) {
    const mine = ++run.current;
    let current = scan;
    while (current.status === "running") {
      setRunning(true);
      await pause(SCAN_POLL_MS);
      if (mine !== run.current) return;
      try {
        current = await billingApi.getExternalBoletosScan();
      } catch {
        if (mine !== run.current) return;
        setRunning(false);
        setError(T.readFailed);
        return;
      }
      if (mine !== run.current) return;
    }
    setRunning(false);
    if (current.status === "failed") setError(T.bankFailed(current.error));
    if (current.result) setResult(current.result);
  }

  useEffect(() => {
    if (!open) return;
    attached.current = false;
    setResult(null);
    setError(null);
    setRunning(false);
    billingApi.getExternalBoletosScan().then(
      (scan) => void poll(scan),
      () => undefined,
    );
    // The ref is a generation counter, not a node: the clean-up bumps it so the closed view's late answers are dropped.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    return () => void run.current++;
  }, [open]);

  if (!open) return null;

  async function search() {
    setError(null);
    setRunning(true);
    try {
      await poll(await billingApi.startExternalBoletosScan(Number(days) as 30 | 60 | 90));
    } catch (failure) {
      setRunning(false);
      setError(apiErrorMessage(failure, T.readFailed));
    }
  }

  function close() {
    run.current++;
    if (attached.current) onChanged();
    onClose();
  }

  function done(nossoNumero: string, notice: string) {
    attached.current = true;
    toast(notice);
    setResult((shown) => (shown ? { ...shown, pending: shown.pending.filter((boleto) => boleto.nossoNumero !== nossoNumero) } : shown));
  }

  return (
    <Dialog open onClose={close} size="wide">
      <DialogHeader title={T.title} onClose={close} />
      <DialogBody className="space-y-4 text-sm">
        <p className="text-muted-fg">{T.intro}</p>
        <div className="flex flex-wrap items-end gap-3">
          <SegmentedControl label={T.period} value={days} onChange={(value) => setDays(value as Days)} options={DAY_OPTIONS} />
          <Button disabled={running} onClick={() => void search()}>
            {running ? T.searching : T.search}
          </Button>
        </div>
        {running && <p role="status">{T.running}</p>}
        {error && (
          <p role="alert" className="text-status-rejected">
            {error}
          </p>
        )}
        {result && (
          <div className="space-y-3">
            <p className="text-muted-fg">{T.scanned(formatDateOnly(result.from), formatDateOnly(result.to), formatDateTime(result.scannedAt))}</p>
            {result.sequenceBumpedTo !== null && <p className="text-status-pending">{T.bumped(result.sequenceBumpedTo)}</p>}
            {result.pending.length === 0 ? (
              <p>{T.nonePending}</p>
            ) : (
              <ul aria-label={T.pendingList} className="space-y-3">
                {result.pending.map((boleto) => (
                  <SiteBoletoItem key={boleto.nossoNumero} boleto={boleto} categories={categories} onDone={(notice) => done(boleto.nossoNumero, notice)} />
                ))}
              </ul>
            )}
            {result.truncated && <p className="text-muted-fg">{T.truncated}</p>}
          </div>
        )}
      </DialogBody>
      <DialogFooter>
        <Button variant="ghost" onClick={close}>
          {T.close}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
