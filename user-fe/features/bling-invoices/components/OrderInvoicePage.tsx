"use client";

import { useCallback, useEffect, useMemo, useRef, useState, type FormEvent } from "react";
import { apiErrorMessage, NETWORK_ERROR_MESSAGE, NetworkError, newRequestId } from "@/shared/api";
import { formatCurrency, formatDocumentDigits } from "@/shared/format";
import { FEATURES, useFeatures } from "@/shared/store-context";
import { AlertLine, Button, ConfirmDialog, Input, Label, PageHeader } from "@/ui";
import { blingInvoicesApi, type BlingOrderForInvoice, type OrderInvoice, type PrepareOrderInvoiceBody } from "../api";
import { formatCnpjDigits, formatPercentValue } from "../format";
import { useSendingPoll } from "../hooks/useSendingPoll";
import { buildInvoiceLines } from "../rules";
import { ORDER_INVOICE_TEXTS as T } from "../texts";
import { OrderInvoiceForm, type BillingMode } from "./OrderInvoiceForm";
import { OrderInvoiceHistory } from "./OrderInvoiceHistory";
import { OrderInvoiceOrderCard } from "./OrderInvoiceOrderCard";
import { OrderInvoiceReviewCard } from "./OrderInvoiceReviewCard";

const ORDER_NUMBER = /^\d{1,20}$/;
const decimalText = (value: number) => String(value).replace(".", ",");
const failureText = (error: unknown) => (error instanceof NetworkError ? NETWORK_ERROR_MESSAGE : apiErrorMessage(error, T.failed));
// The emission read again from the history of its order; null when it cannot be read now.
async function emissionNow(shown: OrderInvoice): Promise<OrderInvoice | null> {
  try {
    const { data } = await blingInvoicesApi.listOrderInvoices({ orderNumber: shown.orderNumber, page: 1, perPage: 50 });
    return data.find((candidate) => candidate.id === shown.id) ?? null;
  } catch {
    return null;
  }
}
const balanceQuantities = (order: BlingOrderForInvoice) => Object.fromEntries(order.items.map((item) => [item.id, decimalText(item.available)]));

export function OrderInvoicePage() {
  const canCharge = useFeatures().hasFeature(FEATURES.INVOICE_BILLING);
  const [orderText, setOrderText] = useState("");
  const [order, setOrder] = useState<BlingOrderForInvoice | null>(null);
  const [natures, setNatures] = useState<{ id: number; descricao: string }[]>([]);
  const [quantities, setQuantities] = useState<Record<string, string>>({});
  const [mode, setMode] = useState<BillingMode>("total");
  const [discountText, setDiscountText] = useState("0");
  const [natureId, setNatureId] = useState("");
  const [invoice, setInvoiceState] = useState<OrderInvoice | null>(null);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [recoveryId, setRecoveryId] = useState("");
  const [confirmOpen, setConfirmOpen] = useState(false);
  const [historyReloads, setHistoryReloads] = useState(0);
  const running = useRef(false);
  // The pending preparation: a retry of the same input sends the same body and requestId.
  const pending = useRef<{ key: string; body: PrepareOrderInvoiceBody } | null>(null);
  const current = useRef<OrderInvoice | null>(null);
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const setInvoice = useCallback((next: OrderInvoice | null) => {
    current.current = next;
    setInvoiceState(next);
  }, []);
  const reloadHistory = useCallback(() => setHistoryReloads((count) => count + 1), []);

  // One operation at a time; a second action while one runs is ignored.
  const run = useCallback(async (action: () => Promise<void>) => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    setError(null);
    try {
      await action();
    } catch (failure) {
      if (mounted.current) setError(failureText(failure));
    } finally {
      running.current = false;
      if (mounted.current) setBusy(false);
    }
  }, []);

  const built = useMemo(() => buildInvoiceLines(order?.items ?? [], quantities, discountText), [order, quantities, discountText]);

  const search = (event: FormEvent) => {
    event.preventDefault();
    const number = orderText.trim();
    if (!ORDER_NUMBER.test(number)) {
      setError(T.orderNumberInvalid);
      return;
    }
    void run(async () => {
      setInvoice(null);
      setRecoveryId("");
      const [loaded, natureList] = await Promise.all([blingInvoicesApi.getBlingOrderForInvoice(number), blingInvoicesApi.listBlingOperationNatures()]);
      setOrder(loaded);
      setNatures(natureList);
      setQuantities(balanceQuantities(loaded));
      setDiscountText("0");
      setNatureId("");
      setMode("total");
    });
  };

  const prepare = () => {
    if (!order || !built.ok || natureId === "" || order.blocking.length > 0) return;
    void run(async () => {
      const input = { revision: order.revision, items: built.value.lines, discountPercent: built.value.discountPercent, natureId: Number(natureId) };
      const key = JSON.stringify([order.orderNumber, input]);
      if (pending.current?.key !== key) pending.current = { key, body: { ...input, requestId: newRequestId() } };
      const answer = await blingInvoicesApi.prepareOrderInvoice(order.orderNumber, pending.current.body);
      pending.current = null;
      setInvoice(answer);
      reloadHistory();
    });
  };

  const sync = () => {
    const shown = current.current;
    if (!shown) return;
    void run(async () => {
      const answer = await blingInvoicesApi.syncOrderInvoice(shown.id, recoveryId === "" ? undefined : Number(recoveryId));
      setInvoice(answer);
      reloadHistory();
    });
  };

  const confirmSend = () => {
    const shown = current.current;
    if (!shown) return;
    void run(async () => {
      try {
        const answer = await blingInvoicesApi.sendOrderInvoice(shown.id, shown.revision);
        setInvoice(answer);
        setConfirmOpen(false);
        reloadHistory();
      } catch (failure) {
        // A lost answer may hide a send that went through (and its retry is then refused): the
        // emission as the back-end has it now decides what the page offers next.
        const now = await emissionNow(shown);
        setConfirmOpen(false);
        if (now !== null && current.current?.id === shown.id) {
          setInvoice(now);
          reloadHistory();
          if (now.stage !== "draft") return;
        }
        throw failure;
      }
    });
  };

  useSendingPoll(
    invoice,
    useCallback(
      async (id: string) => {
        try {
          const answer = await blingInvoicesApi.syncOrderInvoice(id);
          if (!mounted.current || current.current?.id !== id) return;
          setInvoice(answer);
          reloadHistory();
        } catch {
          if (mounted.current && current.current?.id === id) setError(T.pollFailed);
        }
      },
      [reloadHistory, setInvoice],
    ),
  );

  const open = useCallback(
    (row: OrderInvoice) => {
      if (running.current) return;
      const { snapshot } = row;
      setNatures([{ id: snapshot.natureId, descricao: snapshot.natureDescription ?? T.natureFallback(snapshot.natureId) }]);
      setOrder(snapshot.preview);
      setQuantities(Object.fromEntries(snapshot.lines.map((line) => [line.itemId, decimalText(line.quantity)])));
      setDiscountText(decimalText(snapshot.discountPercent));
      setNatureId(String(snapshot.natureId));
      setMode("partial");
      setInvoice(row);
      setRecoveryId("");
      setError(null);
    },
    [setInvoice],
  );

  const changeMode = (next: BillingMode) => {
    setMode(next);
    if (next === "total" && order) setQuantities(balanceQuantities(order));
  };

  const preview = invoice?.snapshot.preview;
  const confirmMessage = invoice && preview && (
    <>
      <p>
        {T.confirmText(formatCurrency(invoice.document?.total ?? 0), preview.issuer.name, formatDocumentDigits(preview.issuer.document))}
        {preview.issuerUnit ? T.confirmUnit(preview.issuerUnit.label, formatCnpjDigits(preview.issuerUnit.document), preview.issuerUnit.uf) : ""}
        {T.confirmDiscount(formatPercentValue(invoice.snapshot.discountPercent))}
      </p>
      {invoice.priceAdjustments.length > 0 && <p className="mt-2">{T.confirmAdjusted}</p>}
    </>
  );

  return (
    <div className="space-y-4">
      <PageHeader title={T.title} subtitle={T.subtitle} />
      <form className="flex flex-wrap items-end gap-3" onSubmit={search}>
        <div className="space-y-1">
          <Label htmlFor="oi-order">{T.orderNumber}</Label>
          <Input id="oi-order" inputMode="numeric" value={orderText} onChange={(event) => setOrderText(event.target.value)} />
        </div>
        <Button type="submit" disabled={busy}>
          {busy ? T.wait : T.search}
        </Button>
      </form>
      <AlertLine>{error}</AlertLine>
      {order && <OrderInvoiceOrderCard order={order} />}
      {order && (
        <OrderInvoiceForm
          order={order}
          natures={natures}
          mode={mode}
          quantities={quantities}
          discountText={discountText}
          natureId={natureId}
          built={built}
          locked={busy || invoice !== null}
          busy={busy}
          onMode={changeMode}
          onQuantity={(itemId, text) => setQuantities((all) => ({ ...all, [itemId]: text }))}
          onDiscount={setDiscountText}
          onNature={setNatureId}
          onPrepare={prepare}
        />
      )}
      {invoice && (
        <OrderInvoiceReviewCard
          invoice={invoice}
          canCharge={canCharge}
          busy={busy}
          recoveryId={recoveryId}
          onRecoveryId={setRecoveryId}
          onSync={sync}
          onReview={() => setConfirmOpen(true)}
        />
      )}
      <ConfirmDialog
        open={confirmOpen && invoice !== null}
        title={T.confirmTitle}
        message={confirmMessage}
        confirmLabel={T.confirm}
        variant="destructive"
        loading={busy}
        onConfirm={confirmSend}
        onClose={() => setConfirmOpen(false)}
      />
      <OrderInvoiceHistory reloadCount={historyReloads} busy={busy} onOpen={open} />
    </div>
  );
}
