"use client";

import { useEffect, useRef, useState } from "react";
import { billingApi, BoletoStatus, registerInstallmentBoletoOnce, type BoletoCharge, type BoletoPreview } from "@/features/billing";
import { apiErrorMessage, saveBlob } from "@/shared/api";
import { Button, ConfirmDialog, Dialog, DialogBody, DialogFooter, DialogHeader, LoadingState } from "@/ui";
import type { FinanceInstallment } from "../../records";
import { slipPdfName } from "../rules";
import { useOneAction } from "../use-one-action";
import { INSTALLMENT_BOLETO_TEXTS as T } from "../texts";
import { BoletoPreviewPanel } from "./BoletoPreviewPanel";
import { RegisteredBoletoPanel } from "./RegisteredBoletoPanel";

export interface InstallmentBoletoDialogProps {
  installment: FinanceInstallment | null;
  charge: BoletoCharge | null;
  onClose: () => void;
  onChanged: () => void;
  onOpenTitle?: () => void;
}

type Action = "issue" | "refresh" | "pdf" | null;
type Confirm = { open: boolean; running: boolean; error: string | null };
const CLOSED: Confirm = { open: false, running: false, error: null };

const hourMinute = (moment: Date) => moment.toLocaleTimeString("pt-BR", { hour: "2-digit", minute: "2-digit" });
const usable = (charge: BoletoCharge | null) => (charge && charge.status !== BoletoStatus.CANCELLED ? charge : null);

// One instalment's boleto: issued at the bank from a checked preview, or shown with its status,
// refreshed, downloaded, cancelled and handed to the customer.
export function InstallmentBoletoDialog({ installment, charge, onClose, onChanged, onOpenTitle }: InstallmentBoletoDialogProps) {
  const [slip, setSlip] = useState<BoletoCharge | null>(usable(charge));
  const [preview, setPreview] = useState<BoletoPreview | null>(null);
  const [previewLoading, setPreviewLoading] = useState(false);
  const [previewError, setPreviewError] = useState<string | null>(null);
  const [email, setEmail] = useState<string | null>(null);
  const { running: action, error, setError, run } = useOneAction<Exclude<Action, null>>();
  const [checkedAt, setCheckedAt] = useState<string | null>(null);
  const [confirm, setConfirm] = useState<Confirm>(CLOSED);
  // Answers for an instalment no longer shown are dropped.
  const generation = useRef(0);

  function loadPreview(installmentId: string) {
    const mine = ++generation.current;
    setPreview(null);
    setPreviewError(null);
    setPreviewLoading(true);
    billingApi.previewInstallmentBoleto(installmentId).then(
      (answer) => {
        if (mine !== generation.current) return;
        setPreview(answer);
        setEmail(answer.payer?.email || null);
        setPreviewLoading(false);
      },
      (failure) => {
        if (mine !== generation.current) return;
        setPreviewError(apiErrorMessage(failure, T.previewFailed));
        setPreviewLoading(false);
      },
    );
  }

  // The customer's e-mail of a slip issued earlier comes from the title's preview.
  function loadEmail(titleId: string) {
    const mine = ++generation.current;
    billingApi.previewTitleBoletos(titleId).then(
      (answer) => mine === generation.current && setEmail(answer.email || null),
      () => undefined,
    );
  }

  const installmentId = installment?.id ?? null;
  useEffect(() => {
    const current = usable(charge);
    setSlip(current);
    setPreview(null);
    setPreviewError(null);
    setError(null);
    setCheckedAt(null);
    setConfirm(CLOSED);
    setEmail(null);
    if (!installment) return;
    if (current) loadEmail(installment.titleId);
    else loadPreview(installment.id);
    return () => {
      // The ref is a generation counter, not a node: the clean-up bumps it so the closed view's late answers are dropped.
      // eslint-disable-next-line react-hooks/exhaustive-deps
      generation.current++;
    };
    // Starts again only for another instalment or another charge, not for each new object of the same.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [installmentId, charge?.id]);

  if (!installment) return null;
  const busy = action !== null;

  const issue = () =>
    run(
      "issue",
      async () => {
        const answer = await registerInstallmentBoletoOnce(installment.id);
        setSlip(answer);
        onChanged();
      },
      T.emitFailed,
    );

  const refresh = (current: BoletoCharge) =>
    run(
      "refresh",
      async () => {
        const answer = await billingApi.refreshCharge(current.id);
        setSlip(answer);
        setCheckedAt(hourMinute(new Date()));
        if (answer.status !== current.status) onChanged();
      },
      T.refreshFailed,
    );

  const downloadPdf = (current: BoletoCharge) =>
    run(
      "pdf",
      async () => {
        const { blob, filename } = await billingApi.downloadChargePdf(current.id);
        await saveBlob(blob, filename ?? slipPdfName(current));
      },
      T.pdfFailed,
    );

  function cancelled(answer: BoletoCharge) {
    setConfirm(CLOSED);
    onChanged();
    if (answer.status === BoletoStatus.CANCELLED) {
      setSlip(null);
      loadPreview(installment!.id);
    } else setSlip(answer);
  }

  async function cancelSlip(current: BoletoCharge) {
    setConfirm({ open: true, running: true, error: null });
    try {
      cancelled(await billingApi.cancelCharge(current.id));
    } catch (failure) {
      // The first try may have reached the bank before its answer was lost, and a second try is
      // then refused: the boleto as the back-end has it now tells.
      const now = await billingApi.listCharges([current.installmentId]).then(
        (charges) => charges.find((charge) => charge.id === current.id) ?? null,
        () => null,
      );
      if (now?.status === BoletoStatus.CANCELLED) cancelled(now);
      else setConfirm({ open: true, running: false, error: apiErrorMessage(failure, T.cancelFailed) });
    }
  }

  const title = slip ? T.titleWithSlip : T.titleIssue;
  return (
    <>
      <Dialog open onClose={onClose} position="bottom" ariaLabel={slip ? T.labelWithSlip : T.titleIssue}>
        <DialogHeader title={title} onClose={onClose} />
        <DialogBody className="space-y-4">
          <div>
            <div className="font-semibold">{installment.description + (installment.partyName ? " · " + installment.partyName : "")}</div>
            {onOpenTitle && (
              <Button variant="link" className="px-0" onClick={onOpenTitle}>
                {T.allInstallments}
              </Button>
            )}
          </div>
          {slip ? (
            <RegisteredBoletoPanel charge={slip} customerEmail={email} customerName={installment.partyName} checkedAt={checkedAt} titleId={installment.titleId} />
          ) : previewLoading ? (
            <LoadingState size="inline" />
          ) : previewError ? (
            <p role="alert" className="text-sm text-status-rejected">
              {previewError}
            </p>
          ) : (
            preview && <BoletoPreviewPanel preview={preview} />
          )}
          {error && (
            <p role="alert" className="rounded-md bg-status-rejected-bg px-3 py-2 text-sm text-status-rejected">
              {error}
            </p>
          )}
        </DialogBody>
        <DialogFooter>
          {slip ? (
            <>
              {slip.status === BoletoStatus.REGISTERED && (
                <Button variant="outline" disabled={busy} onClick={() => setConfirm({ open: true, running: false, error: null })}>
                  {T.cancel}
                </Button>
              )}
              <Button variant="outline" disabled={busy || slip.status !== BoletoStatus.REGISTERED} onClick={() => void refresh(slip)}>
                {action === "refresh" ? T.refreshing : T.refresh}
              </Button>
              <Button disabled={busy} onClick={() => void downloadPdf(slip)}>
                {action === "pdf" ? T.pdfRunning : T.pdf}
              </Button>
            </>
          ) : (
            <>
              <Button variant="ghost" disabled={busy} onClick={onClose}>
                {T.close}
              </Button>
              <Button disabled={busy || !preview || preview.problems.length > 0} onClick={() => void issue()}>
                {action === "issue" ? T.emitting : T.emit}
              </Button>
            </>
          )}
        </DialogFooter>
      </Dialog>
      {slip && (
        <ConfirmDialog
          open={confirm.open}
          title={T.confirmTitle}
          message={T.confirmText}
          confirmLabel={T.cancel}
          variant="destructive"
          loading={confirm.running}
          error={confirm.error}
          onConfirm={() => void cancelSlip(slip)}
          onClose={() => !confirm.running && setConfirm(CLOSED)}
        />
      )}
    </>
  );
}
