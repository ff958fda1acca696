"use client";

import { useEffect, useState } from "react";
import { apiErrorMessage, saveBlob } from "@/shared/api";
import { cn, formatCurrency, formatDateOnly, whatsappChatUrl } from "@/shared/format";
import { copyText, platform } from "@/shared/platform";
import { useToast } from "@/shared/store-context";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, LoadingState } from "@/ui";
import { billingApi } from "../api";
import { useTitleBoletos } from "../hooks/useTitleBoletos";
import { publicBoletoUrl } from "../public-link";
import type { BoletoIssueOutcome } from "../records";
import { logWhatsappSendOnce, registerTitleBoletosOnce, sendTitleBoletosOnce } from "../registration";
import { TITLE_BOLETOS_TEXTS as T } from "../texts";
import { boletoCell, groupInstallments, installmentLabel, titleMessage, titleTotal, type BoletoCellTone } from "../title-boletos";
import { SendLogList } from "./SendLogList";

export interface TitleBoletosDialogProps {
  titleId: string | null;
  onClose: () => void;
  onChanged?: () => void;
}

type Action = "issue" | "send" | "carne" | null;

const CELL_TONES: Record<BoletoCellTone, string> = {
  rejected: "text-status-rejected",
  pending: "text-status-pending",
  plain: "",
};

// Every instalment of one receivable with its boleto: registers the missing ones at the bank in
// one go, downloads the booklet, e-mails it, and prepares the WhatsApp message with the link.
export function TitleBoletosDialog({ titleId, onClose, onChanged }: TitleBoletosDialogProps) {
  const { preview, loadFailed, link, reload } = useTitleBoletos(titleId);
  const toast = useToast();
  const [outcomes, setOutcomes] = useState<Map<string, BoletoIssueOutcome> | null>(null);
  const [action, setAction] = useState<Action>(null);
  const [error, setError] = useState<string | null>(null);
  const [logKey, setLogKey] = useState(0);

  useEffect(() => {
    setOutcomes(null);
    setAction(null);
    setError(null);
  }, [titleId]);

  if (titleId === null) return null;
  const groups = preview ? groupInstallments(preview) : null;
  const registered = groups?.registered ?? [];
  const url = link ? publicBoletoUrl(link.token) : null;
  const message = preview && link && url?.url ? titleMessage(preview, link, url.url) : null;
  const busy = action !== null;

  async function run(kind: Exclude<Action, null>, work: () => Promise<void>, fallback: string) {
    setAction(kind);
    setError(null);
    try {
      await work();
    } catch (failure) {
      setError(apiErrorMessage(failure, fallback));
    } finally {
      setAction(null);
    }
  }

  const register = () =>
    run(
      "issue",
      async () => {
        const answer = await registerTitleBoletosOnce(titleId);
        // The rows show the outcomes with the boletos' numbers, so both arrive together.
        await reload();
        setOutcomes(new Map(answer.map((outcome) => [outcome.installmentId, outcome])));
        onChanged?.();
      },
      T.registerFailed,
    );

  const downloadCarne = () =>
    run(
      "carne",
      async () => {
        const { blob, filename } = await billingApi.downloadCarnePdf(titleId);
        await saveBlob(blob, filename ?? T.carneFileName);
      },
      T.carneFailed,
    );

  const sendEmail = () =>
    run(
      "send",
      async () => {
        const delivery = await sendTitleBoletosOnce(titleId);
        toast(delivery.delivery === "sent" ? T.emailSent(delivery.count, delivery.to) : T.emailOff);
        setLogKey((key) => key + 1);
      },
      T.emailFailed,
    );

  function openWhatsapp() {
    if (!message || !link) return;
    void platform.openExternal(whatsappChatUrl(link.phone, message));
  }

  async function copyMessage() {
    if (!message || !link) return;
    setError(null);
    if (!(await copyText(message))) {
      setError(T.copyFailed);
      return;
    }
    try {
      await logWhatsappSendOnce({ titleId: titleId!, recipient: link.phone ?? undefined, count: registered.length }, message);
      setLogKey((key) => key + 1);
      toast(T.copiedAndLogged);
    } catch (failure) {
      toast(T.copied);
      setError(apiErrorMessage(failure, T.logFailed));
    }
  }

  return (
    <Dialog open onClose={onClose} position="bottom">
      <DialogHeader title={T.title} onClose={onClose} />
      <DialogBody className="space-y-4">
        {!preview && !loadFailed && <LoadingState size="inline" />}
        {loadFailed && (
          <p role="alert" className="text-sm text-status-rejected">
            {T.loadFailed}
          </p>
        )}
        {preview && groups && (
          <>
            <div>
              <div className="font-semibold">{preview.description}</div>
              {preview.payer && <div className="text-sm text-muted-fg">{`${preview.payer.name} · ${preview.email ?? T.noEmail}`}</div>}
              <div className="text-sm text-muted-fg">{T.installmentCount(preview.installments.length) + T.total + formatCurrency(titleTotal(preview))}</div>
            </div>
            {groups.toRegister.length > 0 && (
              <p className="rounded-md bg-status-pending-bg px-3 py-2 text-sm text-status-pending">
                {T.registerNotice(groups.toRegister.length, preview.bank, preview.environment === "homologacao")}
              </p>
            )}
            <table aria-label={T.tableLabel} className="w-full text-sm">
              <thead>
                <tr className="text-left text-muted">
                  <th className="py-1 pr-2">{T.columnNumber}</th>
                  <th className="py-1 pr-2">{T.columnDue}</th>
                  <th className="py-1 pr-2 text-right">{T.columnAmount}</th>
                  <th className="py-1">{T.columnBoleto}</th>
                </tr>
              </thead>
              <tbody>
                {preview.installments.map((installment) => {
                  const cell = boletoCell(installment, outcomes);
                  return (
                    <tr key={installment.installmentId} className="border-t border-border">
                      <td className="py-1.5 pr-2">{installmentLabel(preview, installment)}</td>
                      <td className="py-1.5 pr-2">{formatDateOnly(installment.dueDate)}</td>
                      <td className="py-1.5 pr-2 text-right whitespace-nowrap">{formatCurrency(installment.amount)}</td>
                      <td className={cn("py-1.5", CELL_TONES[cell.tone])}>{cell.text}</td>
                    </tr>
                  );
                })}
              </tbody>
            </table>
            {groups.blocked.length > 0 && <p className="text-sm text-status-pending">{T.blocked(groups.blocked.length)}</p>}
            {url?.problem && <p className="text-sm text-muted-fg">{url.problem}</p>}
            {registered.length > 0 && <SendLogList titleId={titleId} refreshKey={logKey} />}
          </>
        )}
        {error && (
          <p role="alert" className="rounded-md bg-status-rejected-bg px-3 py-2 text-sm text-status-rejected">
            {error}
          </p>
        )}
      </DialogBody>
      <DialogFooter>
        <Button variant="ghost" disabled={busy} onClick={onClose}>
          {T.close}
        </Button>
        {registered.length > 1 && (
          <Button variant="outline" disabled={busy} onClick={downloadCarne}>
            {action === "carne" ? T.carneRunning : T.carne}
          </Button>
        )}
        {registered.length > 0 && (
          <>
            <Button variant="outline" disabled={busy || !message} onClick={openWhatsapp}>
              {T.whatsapp}
            </Button>
            <Button variant="outline" disabled={busy || !message} onClick={() => void copyMessage()}>
              {T.copyMessage}
            </Button>
            <Button variant="outline" disabled={busy || !preview?.email} onClick={sendEmail}>
              {action === "send" ? T.emailRunning : registered.length > 1 ? T.emailSeveral : T.emailOne}
            </Button>
          </>
        )}
        {groups && (groups.toRegister.length > 0 || registered.length === 0) && (
          <Button disabled={busy || groups.toRegister.length === 0} onClick={register}>
            {action === "issue" ? T.registerRunning : groups.toRegister.length === 0 ? T.nothingToIssue : T.register(groups.toRegister.length)}
          </Button>
        )}
      </DialogFooter>
    </Dialog>
  );
}
