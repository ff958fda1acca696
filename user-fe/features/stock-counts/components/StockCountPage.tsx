"use client";

import Link from "next/link";
import { useSearchParams } from "next/navigation";
import { useCallback, useRef, useState, type FormEvent } from "react";
import { apiErrorMessage, mayHaveBeenBooked } from "@/shared/api";
import { quantityProblem } from "@/shared/format";
import { routes } from "@/shared/routes";
import { PERMISSIONS, usePermissions, useToast } from "@/shared/store-context";
import { Button, ConfirmDialog, LoadErrorAlert, LoadingState, PageHeader, StatusBadge } from "@/ui";
import { stockCountsApi, type StockCountPreview, type UnitDecision } from "../api";
import { useStockCount } from "../hooks/useStockCount";
import { sendRead } from "../read-submission";
import { applyRequestOf, applySummary, canApply, withRead, type UnitDecisions } from "../rules";
import { STOCK_COUNT_TEXTS as T } from "../texts";
import { PreviewCard } from "./PreviewCard";
import { ReadingCard } from "./ReadingCard";
import { ReadLog, ReadTotals } from "./ReadLog";

type DialogKind = "apply" | "cancel";

const KEEPS_FOCUS = new Set(["INPUT", "SELECT", "TEXTAREA"]);

function CountView({ id }: { id: string }) {
  const toast = useToast();
  const { hasPermission } = usePermissions();
  const mayAdjust = hasPermission(PERMISSIONS.MANUAL_ADJUSTMENT);
  const { count, loading, failed, reload, setCount } = useStockCount(id);
  const codeRef = useRef<HTMLInputElement>(null);
  const [code, setCode] = useState("");
  const [quantity, setQuantity] = useState(1);
  const [readError, setReadError] = useState<string | null>(null);
  const [undoing, setUndoing] = useState(false);
  const [preview, setPreview] = useState<StockCountPreview | null>(null);
  const [previewing, setPreviewing] = useState(false);
  const [previewError, setPreviewError] = useState<string | null>(null);
  const [confirmUnread, setConfirmUnread] = useState(false);
  const [decisions, setDecisions] = useState<UnitDecisions>({});
  const [dialog, setDialog] = useState<DialogKind | null>(null);
  const [dialogBusy, setDialogBusy] = useState(false);
  const [dialogError, setDialogError] = useState<string | null>(null);
  const [appliedMovements, setAppliedMovements] = useState<number | null>(null);

  // Without scrolling: taken back while a button is being pressed, a focus that scrolled the
  // field into view would move the button away from under the pointer and lose the click.
  const focusCode = useCallback(() => requestAnimationFrame(() => codeRef.current?.focus({ preventScroll: true })), []);

  async function submitRead(event: FormEvent) {
    event.preventDefault();
    // The field's own text: a scanner types faster than a render.
    const read = (codeRef.current?.value ?? code).trim();
    if (read === "") return;
    const readQuantity = quantity;
    const bound = quantityProblem(readQuantity, { integer: false });
    if (bound) {
      setReadError(read + ": " + bound);
      return;
    }
    // Emptied before the call, so the scanner can go on at once.
    setCode("");
    setQuantity(1);
    try {
      const recorded = await sendRead(id, { code: read, quantity: readQuantity });
      setReadError(null);
      setPreview(null);
      setCount((current) => (current ? withRead(current, recorded) : current));
    } catch (failure) {
      setReadError(read + ": " + apiErrorMessage(failure, T.readFailedFallback));
      // The server may hold the read after all: the count shown is the one it holds.
      if (mayHaveBeenBooked(failure)) {
        setPreview(null);
        void reload();
      }
    }
    focusCode();
  }

  // While no dialog is open, a scanner never types into nothing.
  const keepCodeFocus = (next: Element | null) => {
    if (dialog === null && (next === null || !KEEPS_FOCUS.has(next.tagName))) focusCode();
  };

  async function undo() {
    if (!count || count.readCount === 0) return;
    setUndoing(true);
    try {
      await stockCountsApi.undoLastRead(id);
      setPreview(null);
      setReadError(null);
      await reload();
    } catch (failure) {
      setReadError(apiErrorMessage(failure, T.undoFailed));
    } finally {
      setUndoing(false);
      focusCode();
    }
  }

  async function makePreview() {
    setPreviewing(true);
    setPreviewError(null);
    try {
      setPreview(await stockCountsApi.previewStockCount(id));
      setConfirmUnread(false);
      setDecisions({});
    } catch (failure) {
      setPreviewError(apiErrorMessage(failure, T.previewFailed));
    } finally {
      setPreviewing(false);
    }
  }

  const closeDialog = () => {
    setDialog(null);
    setDialogError(null);
    focusCode();
  };

  async function confirmDialog() {
    setDialogBusy(true);
    setDialogError(null);
    try {
      if (dialog === "apply") {
        const result = await stockCountsApi.applyStockCount(id, applyRequestOf(confirmUnread, decisions));
        toast(result.alreadyApplied ? T.alreadyApplied : T.appliedToast(result.movements.length));
        setAppliedMovements(result.movements.length);
      } else {
        await stockCountsApi.cancelStockCount(id);
        toast(T.cancelledToast);
      }
      setDialog(null);
      setPreview(null);
      await reload();
    } catch (failure) {
      setDialogError(apiErrorMessage(failure, T.operationFailed));
      // Applied or cancelled without the answer reaching us: the count shows its real status.
      if (mayHaveBeenBooked(failure)) await reload();
    } finally {
      setDialogBusy(false);
    }
  }

  if (loading) return <LoadingState />;
  if (failed || !count) return <LoadErrorAlert message={T.loadFailed} onRetry={() => void reload()} />;

  const open = count.status === "open";
  const summary = preview ? applySummary(preview, decisions) : { products: 0, units: 0 };
  return (
    <div className="space-y-4">
      <PageHeader
        title={T.title}
        subtitle={
          <span className="inline-flex items-center gap-2">
            {count.categoryName ?? T.allProducts}
            <StatusBadge status={count.status} />
          </span>
        }
        actions={
          <Button variant="secondary" asChild>
            <Link href={routes.inventory.counts}>{T.countsLink}</Link>
          </Button>
        }
      />
      <ReadingCard
        count={count}
        codeRef={codeRef}
        code={code}
        quantity={quantity}
        appliedMovements={appliedMovements}
        readError={readError}
        onCodeChange={setCode}
        onQuantityChange={setQuantity}
        onSubmit={submitRead}
        onCodeBlur={keepCodeFocus}
      />
      <ReadTotals count={count} undoing={undoing} onUndo={undo} />
      <ReadLog count={count} />
      {open && (
        <div className="space-y-2">
          <div className="flex flex-wrap gap-2">
            <Button type="button" variant="secondary" disabled={previewing} onClick={makePreview}>
              {previewing ? T.previewing : T.preview}
            </Button>
            {mayAdjust && (
              <>
                <Button type="button" disabled={!canApply({ preview, status: count.status, mayAdjust, confirmUnread, decisions })} onClick={() => setDialog("apply")}>
                  {T.apply}
                </Button>
                <Button type="button" variant="destructive" onClick={() => setDialog("cancel")}>
                  {T.cancelCount}
                </Button>
              </>
            )}
          </div>
          {mayAdjust && preview === null && <p className="text-xs text-muted">{T.previewFirst}</p>}
          {previewError && <LoadErrorAlert message={previewError} />}
        </div>
      )}
      {preview && (
        <PreviewCard
          preview={preview}
          confirmUnread={confirmUnread}
          decisions={decisions}
          onConfirmUnread={setConfirmUnread}
          onDecide={(itemId: string, decision: UnitDecision) => setDecisions((current) => ({ ...current, [itemId]: decision }))}
        />
      )}
      <ConfirmDialog
        open={dialog === "apply"}
        title={T.applyTitle}
        message={T.applyMessage(summary.products, summary.units)}
        confirmLabel={T.apply}
        loading={dialogBusy}
        error={dialogError}
        onConfirm={confirmDialog}
        onClose={closeDialog}
      />
      <ConfirmDialog
        open={dialog === "cancel"}
        title={T.cancelTitle}
        message={T.cancelMessage}
        confirmLabel={T.cancelCount}
        variant="destructive"
        loading={dialogBusy}
        error={dialogError}
        onConfirm={confirmDialog}
        onClose={closeDialog}
      />
    </div>
  );
}

export function StockCountPage() {
  const id = useSearchParams().get("id");
  if (!id) return <LoadErrorAlert message={T.noId} />;
  return <CountView key={id} id={id} />;
}
