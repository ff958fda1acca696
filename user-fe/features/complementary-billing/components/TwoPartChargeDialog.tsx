"use client";

import { useEffect, useId, useState } from "react";
import { billingApi } from "@/features/billing";
import { apiErrorMessage, type SubmissionKeyHandle } from "@/shared/api";
import { formatCurrency, shopToday, whatsappChatUrl } from "@/shared/format";
import { platform } from "@/shared/platform";
import { useToast } from "@/shared/store-context";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, Input, SegmentedControl, Select } from "@/ui";
import { useIncomeCategories } from "@/shared/finance-categories";
import { twoPartBillingApi } from "../api";
import { fiscalDocumentMissing, scheduleBody, scheduleProblem } from "../charge-check";
import { usePixChargeMessage } from "../hooks/usePixChargeMessage";
import type { SiteBoletoAttachResult, TwoPartCalculation, TwoPartChargeInput, TwoPartChargeResult, TwoPartMethod, TwoPartPart } from "../records";
import { CHARGE_TEXTS as T } from "../texts";
import { ChargeOutcome } from "./ChargeOutcome";
import { ChargeScheduleFields, useChargeSchedule, type ScheduleMode } from "./ChargeScheduleFields";
import { SiteBoletoSection } from "./SiteBoletoSection";

export interface TwoPartChargeDialogProps {
  calculation: TwoPartCalculation;
  part: TwoPartPart;
  // Kept by the page: a charge whose answer was lost goes again under the same key, also after
  // the dialog was closed and opened again.
  chargeKey: SubmissionKeyHandle;
  onClose: () => void;
  onCharged: (calculation: TwoPartCalculation) => void;
}

// A boleto already issued on the Banco do Brasil site is pointed at the NF part, not charged anew.
type ChargeWay = TwoPartMethod | "site";

// Whether the store's agreement lets boletos of the BB site be used; a failed answer means no.
function useSiteBoletosEnabled(asked: boolean): boolean {
  const [enabled, setEnabled] = useState(false);
  useEffect(() => {
    if (!asked) return;
    let wanted = true;
    billingApi.getExternalBoletosSummary().then(
      (summary) => wanted && setEnabled(summary.enabled),
      () => wanted && setEnabled(false),
    );
    return () => {
      wanted = false;
    };
  }, [asked]);
  return enabled;
}

function startingSchedule(calculation: TwoPartCalculation, part: TwoPartPart, today: string) {
  const suggested = part === "nf" ? (calculation.nfDueDates ?? []) : [];
  return {
    mode: (suggested.length > 1 ? "plan" : "single") as ScheduleMode,
    dueDate: suggested.length === 1 ? suggested[0]!.dueDate : today,
    rows: suggested.length > 1 ? suggested.map((row) => ({ dueDate: row.dueDate, amount: row.amount })) : [],
    suggested: suggested.length > 0,
  };
}

// Charges one part of a kept calculation: a receivable with boletos at the store's bank, or a Pix
// charge whose message goes by WhatsApp once its public page was read.
export function TwoPartChargeDialog({ calculation, part, chargeKey, onClose, onCharged }: TwoPartChargeDialogProps) {
  const ids = useId();
  const toast = useToast();
  const [today] = useState(() => shopToday());
  const [start] = useState(() => startingSchedule(calculation, part, today));
  const amount = part === "nf" ? calculation.nfPart : calculation.balance;
  const title = part === "nf" ? T.titleNf : T.titleBalance;
  const categories = useIncomeCategories();
  const [method, setMethod] = useState<ChargeWay>("boleto");
  const siteEnabled = useSiteBoletosEnabled(part === "nf");
  const [siteNumbers, setSiteNumbers] = useState<string[] | null>(null);
  const [attached, setAttached] = useState<SiteBoletoAttachResult | null>(null);
  const [categoryId, setCategoryId] = useState("");
  const [fiscalDocument, setFiscalDocument] = useState("");
  const schedule = useChargeSchedule({ mode: start.mode, dueDate: start.dueDate, firstDue: start.rows[0]?.dueDate ?? today, rows: start.rows });
  const [running, setRunning] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [result, setResult] = useState<TwoPartChargeResult | null>(null);
  const description = `${calculation.source === "proposta" ? "Proposta" : "Pedido"} ${calculation.sourceNumber}`;
  const { message: pixMessage, problem: pixLinkProblem, readFailed: pixLinkUnread, retry: readPixLinkAgain } = usePixChargeMessage(result?.share, description);

  useEffect(() => {
    if (categoryId === "" && categories.length > 0) setCategoryId(categories[0]!.id);
  }, [categories, categoryId]);

  async function attach() {
    if (siteNumbers === null) return;
    setError(null);
    setRunning(true);
    try {
      const key = chargeKey.keyFor({ id: calculation.id, site: { boletos: siteNumbers, categoryId } });
      const done = await twoPartBillingApi.attachSiteBoletos(calculation.id, siteNumbers, categoryId, key);
      chargeKey.forget();
      toast(T.siteAttached);
      setAttached(done);
      onCharged(done.calculation);
    } catch (failure) {
      chargeKey.settle(failure);
      setError(apiErrorMessage(failure, T.siteAttachFailed));
    } finally {
      setRunning(false);
    }
  }

  async function submit() {
    if (method === "site") return attach();
    setError(null);
    if (part === "saldo" && fiscalDocumentMissing(fiscalDocument)) return setError(T.noDocument);
    const problem = scheduleProblem(schedule.value, amount, { today, boletos: method === "boleto", sumText: T.planSum });
    if (problem !== null) return setError(problem);
    const chosen: TwoPartMethod = method;
    const body: TwoPartChargeInput = {
      part,
      method: chosen,
      categoryId,
      ...scheduleBody(schedule.value),
      ...(part === "saldo" ? { fiscalDocument: fiscalDocument.trim() } : {}),
    };
    setRunning(true);
    try {
      const charged = await twoPartBillingApi.chargeTwoPartPart(calculation.id, body, chargeKey.keyFor({ id: calculation.id, body }));
      chargeKey.forget();
      toast(method === "pix" ? T.chargedPix : T.charged);
      setResult(charged);
      onCharged(charged.calculation);
    } catch (failure) {
      chargeKey.settle(failure);
      setError(apiErrorMessage(failure, T.failed));
    } finally {
      setRunning(false);
    }
  }

  const sendPix = () => {
    if (pixMessage !== null && result?.share) void platform.openExternal(whatsappChatUrl(result.share.phone, pixMessage));
  };

  return (
    <Dialog open onClose={onClose} ariaLabel={title} size="wide">
      <DialogHeader title={title} onClose={onClose} />
      <DialogBody className="flex flex-col gap-4">
        <p className="text-sm">{T.topLine(calculation.customer.name, formatCurrency(amount))}</p>
        {attached !== null ? (
          <div className="flex flex-col gap-1 text-sm">
            <p>{T.siteResult(attached.boletos.map((boleto) => boleto.number).join(", "), formatCurrency(attached.total))}</p>
            {attached.gap !== 0 && <p>{T.siteResultGap(formatCurrency(attached.nfPart))}</p>}
          </div>
        ) : result === null ? (
          <>
            <SegmentedControl<ChargeWay>
              label={T.how}
              value={method}
              onChange={setMethod}
              options={[
                { value: "boleto", label: T.boleto, hint: T.boletoHint },
                { value: "pix", label: T.pix, hint: T.pixHint },
                ...(siteEnabled ? [{ value: "site" as const, label: T.site, hint: T.siteHint }] : []),
              ]}
            />
            <div className="flex flex-col gap-1">
              <label htmlFor={`${ids}-category`} className="text-sm font-medium">{T.category}</label>
              <Select id={`${ids}-category`} value={categoryId} onChange={(event) => setCategoryId(event.target.value)} options={categories.map((category) => ({ value: category.id, label: category.name }))} />
            </div>
            {part === "saldo" && (
              <div className="flex flex-col gap-1">
                <label htmlFor={`${ids}-document`} className="text-sm font-medium">{T.fiscalDocument}</label>
                <Input id={`${ids}-document`} autoComplete="off" maxLength={60} placeholder={T.fiscalPlaceholder} value={fiscalDocument} onChange={(event) => setFiscalDocument(event.target.value)} />
              </div>
            )}
            {method === "site" ? (
              <SiteBoletoSection calculationId={calculation.id} customerName={calculation.customer.name} onAttachable={setSiteNumbers} />
            ) : (
              <>
                <ChargeScheduleFields total={amount} schedule={schedule} />
                {start.suggested && <p className="text-xs text-muted">{T.suggested}</p>}
              </>
            )}
          </>
        ) : (
          <>
            <ChargeOutcome titleId={result.titleId} boletos={result.boletos} />
            {result.share && (
              <div className="flex flex-col gap-2">
                <p className="text-sm">{T.pixReady}</p>
                <Button type="button" className="self-start" disabled={pixMessage === null} onClick={sendPix}>
                  {T.whatsapp}
                </Button>
                {pixLinkProblem !== null && <p className="text-sm text-muted-fg">{pixLinkProblem}</p>}
                {pixLinkUnread && (
                  <div role="alert" className="flex flex-col gap-2 text-sm text-status-rejected">
                    <p>{T.pixLinkUnread}</p>
                    <Button type="button" variant="secondary" className="self-start" onClick={readPixLinkAgain}>
                      {T.pixLinkRetry}
                    </Button>
                  </div>
                )}
              </div>
            )}
          </>
        )}
        {error !== null && <p role="alert" className="text-sm text-status-rejected">{error}</p>}
      </DialogBody>
      <DialogFooter>
        <Button type="button" variant="secondary" onClick={onClose}>
          {result === null && attached === null ? T.cancel : T.close}
        </Button>
        {result === null && attached === null && (
          <Button type="button" disabled={running || categoryId === "" || (method === "site" && siteNumbers === null)} onClick={submit}>
            {running ? T.running : method === "pix" ? T.submitPix : method === "site" ? T.submitSite : T.submitBoleto}
          </Button>
        )}
      </DialogFooter>
    </Dialog>
  );
}
