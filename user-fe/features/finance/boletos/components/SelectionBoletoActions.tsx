"use client";

import { billingApi, buildMultiTitleMessage, logWhatsappSendOnce, publicBoletoUrl, sendChargesOnce, type ChargeMessageGroup } from "@/features/billing";
import { saveBlob } from "@/shared/api";
import { useToast } from "@/shared/store-context";
import { Button } from "@/ui";
import { copyText } from "@/shared/platform";
import type { FinanceInstallment } from "../../records";
import { boletosPdfName, byTitle, issuedSlips, registeredRows, sendTogetherProblem, type SlipsOf } from "../batch-rules";
import { SELECTION_BOLETO_TEXTS as T } from "../batch-texts";

type SelectionBoletoAction = "pdf" | "send" | "copy";

export interface SelectionBoletoActionsProps {
  rows: readonly FinanceInstallment[];
  slips: SlipsOf;
  running: string | null;
  // Runs one action of the selection bar at a time; a failure is shown under the bar in words.
  run: (kind: SelectionBoletoAction, work: () => Promise<void>, fallback: string) => Promise<void>;
  onError: (text: string) => void;
}

// The selection bar's boleto buttons: one PDF of the issued slips, one e-mail or one WhatsApp
// message with the open slips of one customer.
export function SelectionBoletoActions({ rows, slips, running, run, onError }: SelectionBoletoActionsProps) {
  const toast = useToast();
  const issued = issuedSlips(rows, slips);
  const registered = registeredRows(rows, slips);
  const problem = sendTogetherProblem(registered);
  const busy = running !== null;

  const downloadPdf = () =>
    run(
      "pdf",
      async () => {
        const { blob } = await billingApi.downloadChargesPdf(issued.map((slip) => slip.id));
        await saveBlob(blob, boletosPdfName(rows));
      },
      T.pdfFailed,
    );

  const send = () =>
    run(
      "send",
      async () => {
        const delivery = await sendChargesOnce(registered.map(({ slip }) => slip.id));
        toast(delivery.delivery === "sent" ? T.sent(delivery.count, delivery.to) : T.emailOff);
      },
      T.sendFailed,
    );

  // The text is handed to the clipboard as a promise, so the copy starts inside the click.
  async function buildMessage(groups: ReturnType<typeof byTitle<(typeof registered)[number]>>) {
    let name = groups[0]![0]!.row.partyName;
    const parts: (ChargeMessageGroup & { titleId: string; count: number })[] = [];
    for (const group of groups) {
      const link = await billingApi.shareTitleLink(group[0]!.row.titleId);
      if (link.customerName) name = link.customerName;
      const url = publicBoletoUrl(link.token).url;
      if (!url) throw new Error("no public site");
      parts.push({
        titleId: group[0]!.row.titleId,
        count: group.length,
        description: group[0]!.row.description,
        items: group.map(({ row, slip }) => ({ number: row.number, amount: slip.amount, dueDate: slip.dueDate })),
        link: url,
      });
    }
    return { text: buildMultiTitleMessage({ customerName: name, groups: parts }), parts };
  }

  const copy = () =>
    run(
      "copy",
      async () => {
        const built = buildMessage(byTitle(registered));
        // A failure to build is reported below; the copy itself then just did not happen.
        built.catch(() => undefined);
        const copied = await copyText(built.then((message) => message.text));
        const { parts, text } = await built;
        if (!copied) {
          onError(T.copyFailed);
          return;
        }
        for (const part of parts) await logWhatsappSendOnce({ titleId: part.titleId, count: part.count }, text);
        toast(T.copied);
      },
      T.buildFailed,
    );

  return (
    <>
      <Button variant="outline" size="sm" disabled={busy || issued.length === 0} onClick={() => void downloadPdf()}>
        {running === "pdf" ? T.pdfRunning : T.pdf}
      </Button>
      <Button variant="outline" size="sm" disabled={busy || problem !== null} title={problem ?? undefined} onClick={() => void send()}>
        {running === "send" ? T.sending : T.send}
      </Button>
      <Button variant="outline" size="sm" disabled={busy || problem !== null} title={problem ?? undefined} onClick={() => void copy()}>
        {T.copy}
      </Button>
    </>
  );
}
