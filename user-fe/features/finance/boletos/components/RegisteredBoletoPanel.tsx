"use client";

import { useEffect, useState } from "react";
import { billingApi, BoletoStatus, buildChargeMessage, logWhatsappSendOnce, mailtoLink, publicBoletoUrl, sendChargeOnce, SendLogList, type BoletoCharge, type ShareLink } from "@/features/billing";
import { apiErrorMessage } from "@/shared/api";
import { formatCurrency, formatDate, formatDateOnly, whatsappChatUrl } from "@/shared/format";
import { copyText, platform } from "@/shared/platform";
import { useToast } from "@/shared/store-context";
import { Badge, Button } from "@/ui";
import { capitalised, discountSentence, plainSlipText } from "../rules";
import { REGISTERED_BOLETO_TEXTS as T } from "../texts";
import { ChargeStatusBadge } from "./ChargeStatusBadge";
import { CopyField } from "./CopyField";

export interface RegisteredBoletoPanelProps {
  charge: BoletoCharge;
  customerEmail: string | null;
  customerName: string | null;
  checkedAt: string | null;
  titleId: string | null;
}

// An issued slip: its state, what the customer types or scans, and the ways to hand it over.
export function RegisteredBoletoPanel({ charge, customerEmail, customerName, checkedAt, titleId }: RegisteredBoletoPanelProps) {
  const toast = useToast();
  const registered = charge.status === BoletoStatus.REGISTERED;
  const shareable = registered && !!charge.linhaDigitavel;
  const [link, setLink] = useState<ShareLink | null>(null);
  const [linkFailed, setLinkFailed] = useState(false);
  const [sending, setSending] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [logKey, setLogKey] = useState(0);

  useEffect(() => {
    setLink(null);
    setLinkFailed(false);
    if (!shareable) return;
    let current = true;
    billingApi.shareChargeLink(charge.id).then(
      (answer) => current && setLink(answer),
      () => current && setLinkFailed(true),
    );
    return () => {
      current = false;
    };
  }, [charge.id, shareable]);

  const name = link?.customerName ?? customerName;
  const url = link ? publicBoletoUrl(link.token).url : null;
  const message = url ? buildChargeMessage({ customerName: name, storeName: null, description: null, items: [{ number: 1, amount: charge.amount, dueDate: charge.dueDate }], link: url }) : null;
  const amount = formatCurrency(charge.amount);
  const due = formatDateOnly(charge.dueDate);
  const discount = discountSentence(charge);
  const noPhone = !link?.phone;

  async function copyMessage() {
    if (!message) return;
    setError(null);
    if (!(await copyText(message))) {
      setError(T.copyFailed);
      return;
    }
    if (!titleId) {
      toast(T.copied);
      return;
    }
    try {
      await logWhatsappSendOnce({ titleId, recipient: link?.phone ?? undefined }, message);
      toast(T.copiedAndLogged);
      setLogKey((key) => key + 1);
    } catch {
      toast(T.copied);
    }
  }

  async function sendEmail() {
    setSending(true);
    setError(null);
    try {
      const delivery = await sendChargeOnce(charge.id);
      toast(delivery.delivery === "sent" ? T.emailSent(delivery.to) : T.emailOff);
      setLogKey((key) => key + 1);
    } catch (failure) {
      setError(apiErrorMessage(failure, T.emailFailed));
    } finally {
      setSending(false);
    }
  }

  const plain = plainSlipText(charge, name);
  return (
    <div className="space-y-3 text-sm">
      <div className="flex flex-wrap items-center gap-2">
        <ChargeStatusBadge charge={charge} />
        {charge.environment === "homologacao" && <Badge variant="warning">{T.homologation}</Badge>}
        <span className="font-medium">{T.amountDue(amount, due)}</span>
      </div>
      {discount && <p>{capitalised(discount)}.</p>}
      {registered && !charge.linhaDigitavel && <p>{T.generating}</p>}
      {charge.status === BoletoStatus.PAID && (
        <p>{T.paidOn(charge.paidAt ? formatDate(charge.paidAt) : null, charge.paidAmount === null ? null : formatCurrency(charge.paidAmount)) + (charge.settlementId ? T.settled : "")}</p>
      )}
      {charge.status === BoletoStatus.PAID && !charge.settlementId && charge.settlementSkippedReason && (
        <p role="status" className="rounded-md bg-status-pending-bg px-3 py-2 text-status-pending">
          {T.skippedPrefix + (T.skipped[charge.settlementSkippedReason] ?? charge.settlementSkippedReason)}
        </p>
      )}
      {registered && (
        <>
          {charge.linhaDigitavel && <CopyField id={`line-${charge.id}`} label={T.line} value={charge.linhaDigitavel} notice={T.lineCopied} />}
          {charge.qrCodePix && <CopyField id={`pix-${charge.id}`} label={T.pix} value={charge.qrCodePix} notice={T.pixCopied} />}
          <div className="space-y-2">
            <div className="font-medium">{T.toCustomer}</div>
            <div className="flex flex-wrap gap-2">
              {shareable && !linkFailed ? (
                <>
                  <Button variant="outline" disabled={!message} onClick={() => void copyMessage()}>
                    {T.copyMessage}
                  </Button>
                  <Button variant="outline" disabled={!message} onClick={() => message && void platform.openExternal(whatsappChatUrl(link?.phone ?? null, message))}>
                    {T.openWhatsapp}
                  </Button>
                </>
              ) : (
                <a className="underline" target="_blank" rel="noreferrer" href={whatsappChatUrl(null, plain)}>
                  {T.whatsapp}
                </a>
              )}
              {customerEmail ? (
                <Button variant="outline" disabled={sending} onClick={() => void sendEmail()}>
                  {sending ? T.sending : T.sendEmail}
                </Button>
              ) : (
                <a className="underline" href={mailtoLink("", T.mailSubject(amount, due), plain)}>
                  {T.mail}
                </a>
              )}
            </div>
            {error && (
              <p role="alert" className="text-status-rejected">
                {error}
              </p>
            )}
            {titleId && <SendLogList titleId={titleId} refreshKey={logKey} />}
            <p className="text-muted-fg">{customerEmail ? T.hintWithEmail(customerEmail, noPhone) : T.hintWithoutEmail(noPhone)}</p>
          </div>
        </>
      )}
      <p className="text-xs text-muted-fg">
        {(charge.reminderSentAt ? T.reminder(formatDate(charge.reminderSentAt)) : "") + T.footer(charge.nossoNumero, checkedAt)}
      </p>
    </div>
  );
}
