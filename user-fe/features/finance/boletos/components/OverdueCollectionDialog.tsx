"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import { billingApi, buildOverdueMessage, logWhatsappSendOnce, publicBoletoUrl, sendChargesOnce, type OverdueCustomerGroup } from "@/features/billing";
import { apiErrorMessage } from "@/shared/api";
import { formatCurrency, formatDateOnly, formatDateTime } from "@/shared/format";
import { useToast } from "@/shared/store-context";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, LoadingState } from "@/ui";
import { copyText } from "@/shared/platform";
import { OVERDUE_TEXTS as T, SELECTION_BOLETO_TEXTS as S } from "../batch-texts";
import { useOneAction } from "../use-one-action";

export interface OverdueCollectionDialogProps {
  open: boolean;
  onClose: () => void;
}

const groupKey = (group: OverdueCustomerGroup) => group.customerId ?? "sem-cliente";

async function overdueMessage(group: OverdueCustomerGroup) {
  const titles = new Map<string, OverdueCustomerGroup["boletos"]>();
  for (const boleto of group.boletos) titles.set(boleto.titleId, [...(titles.get(boleto.titleId) ?? []), boleto]);
  const parts = [];
  for (const [titleId, boletos] of titles) {
    const link = await billingApi.shareTitleLink(titleId);
    const url = publicBoletoUrl(link.token).url;
    if (!url) throw new Error("no public site");
    parts.push({ titleId, count: boletos.length, description: boletos[0]!.description, items: boletos.map(({ number, amount, dueDate }) => ({ number, amount, dueDate })), link: url });
  }
  return { text: buildOverdueMessage({ customerName: group.customerName, groups: parts }), parts };
}

// The overdue boletos the bank still shows open, customer by customer, each group charged with
// one WhatsApp message or one e-mail; every send is logged on the customer's accounts.
export function OverdueCollectionDialog({ open, onClose }: OverdueCollectionDialogProps) {
  const toast = useToast();
  const [groups, setGroups] = useState<OverdueCustomerGroup[] | null>(null);
  const [loadError, setLoadError] = useState<string | null>(null);
  const { running, error, setError, run: act } = useOneAction<string>();
  const live = useRef(0);

  const load = useCallback(() => {
    const mine = ++live.current;
    billingApi.listOverdueBoletos().then(
      (answer) => mine === live.current && setGroups(answer),
      (failure) => mine === live.current && setLoadError(apiErrorMessage(failure, T.loadFailed)),
    );
  }, []);

  useEffect(() => {
    setGroups(null);
    setLoadError(null);
    setError(null);
    if (open) load();
    // The ref is a generation counter, not a node: the clean-up bumps it so the closed view's late answers are dropped.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    return () => void live.current++;
  }, [open, load, setError]);

  if (!open) return null;

  const copyCharge = (group: OverdueCustomerGroup) =>
    act(
      "copy:" + groupKey(group),
      async () => {
        const built = overdueMessage(group);
        built.catch(() => undefined);
        const copied = await copyText(built.then((message) => message.text));
        const { parts, text } = await built;
        if (!copied) {
          setError(T.copyFailed);
          return;
        }
        for (const part of parts) await logWhatsappSendOnce({ titleId: part.titleId, recipient: group.phone ?? undefined, count: part.count }, text);
        toast(T.copied);
        load();
      },
      T.buildFailed,
    );

  const email = (group: OverdueCustomerGroup) =>
    act(
      "email:" + groupKey(group),
      async () => {
        const delivery = await sendChargesOnce(group.boletos.map((boleto) => boleto.chargeId));
        toast(delivery.delivery === "sent" ? S.sent(delivery.count, delivery.to) : S.emailOff);
        load();
      },
      T.emailFailed,
    );

  return (
    <Dialog open onClose={onClose} size="wide">
      <DialogHeader title={T.title} onClose={onClose} />
      <DialogBody className="space-y-4 text-sm">
        <p className="text-muted-fg">{T.intro}</p>
        {loadError ? (
          <p role="alert" className="text-status-rejected">
            {loadError}
          </p>
        ) : groups === null ? (
          <LoadingState size="inline" />
        ) : groups.length === 0 ? (
          <p>{T.empty}</p>
        ) : (
          <ul aria-label={T.groups} className="space-y-3">
            {groups.map((group) => {
              const key = groupKey(group);
              return (
                <li key={key} aria-label={group.customerName} className="rounded-lg border border-border p-3">
                  <div className="font-semibold">{group.customerName}</div>
                  <div className="text-muted-fg">{formatCurrency(group.total) + " · " + T.delay(group.maxDaysLate)}</div>
                  <ul className="my-2 space-y-0.5">
                    {group.boletos.map((boleto) => (
                      <li key={boleto.chargeId}>{T.line(boleto.description, boleto.number, formatCurrency(boleto.amount), formatDateOnly(boleto.dueDate))}</li>
                    ))}
                  </ul>
                  <p className="text-muted-fg">{group.lastSentAt ? T.lastSent(formatDateTime(group.lastSentAt)) : T.neverSent}</p>
                  <div className="mt-2 flex flex-wrap gap-2">
                    <Button variant="outline" size="sm" disabled={running !== null} onClick={() => void copyCharge(group)}>
                      {running === "copy:" + key ? T.copying : T.copy}
                    </Button>
                    <Button
                      variant="outline"
                      size="sm"
                      disabled={running !== null || !group.email || !group.customerId}
                      title={group.email ? undefined : T.noEmail}
                      onClick={() => void email(group)}
                    >
                      {running === "email:" + key ? T.emailing : T.email}
                    </Button>
                  </div>
                </li>
              );
            })}
          </ul>
        )}
        {error && (
          <p role="alert" className="rounded-md bg-status-rejected-bg px-3 py-2 text-status-rejected">
            {error}
          </p>
        )}
      </DialogBody>
      <DialogFooter>
        <Button variant="ghost" onClick={onClose}>
          {T.close}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
