"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import { useSubmissionKey } from "@/shared/api";
import { formatCurrency, formatDateOnly, fromCents, shopToday, toDecimalText } from "@/shared/format";
import { PAYMENT_METHOD_LABELS } from "@/shared/sales";
import { useAuth } from "@/shared/session";
import { useFeatures, useToast } from "@/shared/store-context";
import { DESCRIPTION_MAX } from "@/shared/records";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, InfoTip, Input, Label, MoneyTextInput, PercentInput, SegmentedControl, Select, TextLengthHint } from "@/ui";
import { AfterDueSelect, describeAfterDue, InstallmentPlanner, STORE_DEFAULT_AFTER_DUE } from "@/shared/installments";
import { financeApi } from "../api";
import { boletoCustomerReady } from "../boleto-check";
import { checkEntry, deriveEntry, footerFigure, lateChargeSentence, RATE_MESSAGE, type EntryForm, type ReceiptChoice } from "../entry-rules";
import { ENTRY_ERRORS as E, ENTRY_NOTICES as N, ENTRY_TEXTS as T } from "../entry-texts";
import { useBoletoCustomer } from "../hooks/useBoletoCustomer";
import { useEntryDialogData } from "../hooks/useEntryDialogData";
import { useDescriptionSuggestions } from "../hooks/useDescriptionSuggestions";
import { newEntryKey } from "../keys";
import { financeWindow } from "../date-window";
import { readReceiptChoice, rememberReceiptChoice } from "../receipt-memory";
import { saveFailureText } from "../refusal-text";
import { DOCUMENT_TYPE_LABELS, RECURRENCE_FREQUENCY_LABELS, titleDirectionOf, type FlowDirection } from "../records";
import { BoletoCustomerCheck } from "./BoletoCustomerCheck";
import { CategoryCombobox } from "./CategoryCombobox";
import { EntrySummary } from "./EntrySummary";
import { PartyPicker } from "./PartyPicker";
import { RecurrenceFields } from "./RecurrenceFields";

export interface FinanceEntryDialogProps {
  open: boolean;
  direction: FlowDirection;
  onClose: () => void;
  onSaved: () => void;
  initialRepeat?: boolean;
  onReviewBoletos?: (titleId: string) => void;
}

const HOLD_UNTIL_SETTLED = { holdUntilSettled: true } as const;
const METHODS = (["pix", "dinheiro", "debito", "credito"] as const).map((value) => ({ value, label: PAYMENT_METHOD_LABELS[value] }));
const DOCUMENTS = Object.entries(DOCUMENT_TYPE_LABELS).map(([value, label]) => ({ value, label }));

function startForm(today: string, receipt: ReceiptChoice, repeat: boolean): EntryForm {
  return {
    amountText: "", description: "", party: null, categoryId: "", documentType: "", method: "", cashAccountId: "", receipt,
    competenceDate: today, dueDate: today, plan: false, repeat, rows: [], frequency: "monthly", endKind: "none", endDate: "", countText: "",
    interestText: "", penaltyText: "", afterDue: STORE_DEFAULT_AFTER_DUE, afterDueDays: "10",
  };
}

function Section({ number, title, children }: { number: string; title: string; children: React.ReactNode }) {
  return (
    <section className="space-y-3">
      <h3 className="flex items-center gap-2 font-medium">
        <span aria-hidden className="inline-flex size-6 items-center justify-center rounded-full bg-primary text-xs text-primary-fg">{number}</span>
        {title}
      </h3>
      {children}
    </section>
  );
}

// The one form through which the shop records money: a receipt or a payment paid now, open with a
// due date or a boleto, an instalment plan, or a recurrence. It stays mounted while closed, so what
// was typed survives a close; the key of a save follows the form, so a retry of the same entry
// (also after closing and opening again) books once and a corrected entry gets a new key.
export function FinanceEntryDialog({ open, direction, onClose, onSaved, initialRepeat = false, onReviewBoletos }: FinanceEntryDialogProps) {
  const { user, isAdminOrManager } = useAuth();
  const { hasFeature } = useFeatures();
  const toast = useToast();
  const storeId = user?.storeId ?? null;
  const today = shopToday();
  const bounds = financeWindow(today);
  const [form, setForm] = useState<EntryForm>(() => startForm(today, "paid", initialRepeat));
  const [ticket, setTicket] = useState(0);
  const [showCompetence, setShowCompetence] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const submission = useSubmissionKey(newEntryKey, HOLD_UNTIL_SETTLED);
  const boletoCapable = onReviewBoletos !== undefined && direction === "in" && isAdminOrManager && hasFeature("billing");
  const data = useEntryDialogData(ticket, open, direction, boletoCapable && !form.repeat);
  const suggestions = useDescriptionSuggestions(form.description, titleDirectionOf(direction));
  const update = useCallback((fields: Partial<EntryForm>) => setForm((shown) => ({ ...shown, ...fields })), []);

  const defaultRates = useCallback(
    () => ({ interestText: toDecimalText(data.defaultRates?.interest), penaltyText: toDecimalText(data.defaultRates?.penalty) }),
    [data.defaultRates],
  );

  // Opening: a fresh start for what belongs to one entry; amount, description, dates and the
  // account stay as they were.
  const wasOpen = useRef(false);
  useEffect(() => {
    if (open && !wasOpen.current) {
      setTicket((count) => count + 1);
      setError(null);
      update({ party: null, repeat: initialRepeat, plan: false, rows: [], receipt: readReceiptChoice(storeId, direction) ?? "paid", afterDue: STORE_DEFAULT_AFTER_DUE, afterDueDays: "10" });
    }
    wasOpen.current = open;
  }, [open, initialRepeat, storeId, direction, update]);

  // The store's rates as they arrive for this opening.
  useEffect(() => {
    if (open) update(defaultRates());
  }, [defaultRates, open, update]);

  // The chosen account stays while it can still take money; else the first active one.
  useEffect(() => {
    setForm((shown) =>
      data.accounts.some((account) => account.id === shown.cashAccountId) ? shown : { ...shown, cashAccountId: data.accounts[0]?.id ?? "" },
    );
  }, [data.accounts]);

  const shownContext = { direction, boletoCapable, storeReady: data.storeReady, hasStoreRule: data.storeRule !== null, today };
  const derived = deriveEntry(form, shownContext);
  // Read here rather than inside the check shown, so the save judges by the very record on screen.
  const boletoCustomer = useBoletoCustomer(derived.boletoMode ? (form.party?.id ?? null) : null);
  const customerReady = derived.boletoMode && boletoCustomerReady(data.storeReady, boletoCustomer.customer);
  const context = { ...shownContext, customerReady };
  const offeredCategories = data.categories.filter((category) => category.active);
  const categoryName = offeredCategories.find((category) => category.id === form.categoryId)?.name ?? null;
  const accountName = data.accounts.find((account) => account.id === form.cashAccountId)?.name ?? null;
  const frequencyLabel = RECURRENCE_FREQUENCY_LABELS[form.frequency];

  async function save(another: boolean) {
    const check = checkEntry(form, context, data.categories);
    if (!check.ok) return setError(check.message);
    setError(null);
    setSaving(true);
    const { submission: request } = check;
    const idempotencyKey = submission.keyFor(request);
    try {
      let titleId: string | null = null;
      if (request.kind === "recurrence") await financeApi.createRecurrence({ ...request.body, idempotencyKey });
      else {
        rememberReceiptChoice(storeId, direction, form.plan && form.receipt === "paid" ? "open" : form.receipt);
        titleId = (await financeApi.createEntry({ ...request.body, idempotencyKey })).id;
      }
      submission.forget();
      toast(request.kind === "recurrence" ? N.recurrence : form.plan ? N.plan(form.rows.length) : N.single(direction));
      onSaved();
      suggestions.clear();
      const next = { amountText: "", description: "", party: null, ...defaultRates() };
      if (another && !derived.boletoMode) update(next);
      else {
        update({
          ...next, categoryId: "", documentType: "", method: "", receipt: readReceiptChoice(storeId, direction) ?? "paid",
          plan: false, repeat: false, rows: [], endKind: "none", endDate: "", countText: "",
        });
        onClose();
      }
      if (titleId !== null && derived.boletoMode) onReviewBoletos?.(titleId);
    } catch (failure) {
      submission.settle(failure);
      setError(saveFailureText(failure, { failed: E.saveFailed, unknown: E.saveUnknown, savedBefore: E.savedBefore }));
    } finally {
      setSaving(false);
    }
  }

  const figure = footerFigure(derived);
  const footerText =
    figure === null ? null : figure.kind === "repeat" ? T.footerRepeat(formatCurrency(fromCents(figure.cents)), frequencyLabel) : figure.kind === "plan" ? T.footerPlan(figure.count, formatCurrency(fromCents(figure.cents))) : T.footerTotal(formatCurrency(fromCents(figure.cents)));
  const modeValue = form.repeat ? "repeat" : form.plan ? "installments" : "once";
  const receiptOptions = [
    ...(form.plan ? [] : [{ value: "paid" as const, label: T.paid(direction) }]),
    { value: "open" as const, label: T.open },
    ...(derived.boletosPossible
      ? [{ value: "boleto" as const, label: T.boleto, disabled: data.storeReady !== true, hint: data.storeReady === null ? T.boletoChecking : data.storeReady === false ? T.boletoNotReady : undefined }]
      : []),
  ];
  const afterDueDescription = derived.protestShown
    ? describeAfterDue(form.afterDue === STORE_DEFAULT_AFTER_DUE ? data.storeRule : { action: form.afterDue, days: /^\d+$/.test(form.afterDueDays) ? Number(form.afterDueDays) : null })
    : null;

  return (
    <Dialog open={open} onClose={onClose} position="bottom" size="wide">
      <DialogHeader title={T.title(direction)} onClose={onClose} />
      <DialogBody>
        <div className="grid gap-6 lg:grid-cols-[1fr_18rem]">
          <form
            className="space-y-6"
            noValidate
            onSubmit={(event) => {
              event.preventDefault();
              void save(false);
            }}
          >
            <Section number="1" title={T.sectionWhat(direction)}>
              <div>
                <Label htmlFor="entry-amount">{T.amount}</Label>
                <div className="flex items-center gap-2">
                  <span aria-hidden>R$</span>
                  <MoneyTextInput id="entry-amount" placeholder={T.amountPlaceholder} value={form.amountText} onValueChange={(amountText) => update({ amountText })} />
                </div>
              </div>
              <div>
                <Label htmlFor="entry-description">{T.description}</Label>
                <Input id="entry-description" autoComplete="off" maxLength={DESCRIPTION_MAX} placeholder={T.descriptionPlaceholder(direction)} value={form.description} onChange={(event) => update({ description: event.target.value })} />
                <TextLengthHint text={form.description} max={DESCRIPTION_MAX} className="mt-1" />
                {suggestions.items.length > 0 && (
                  <div className="mt-1 flex flex-wrap gap-2">
                    {suggestions.items.slice(0, 4).map((text) => (
                      <button key={text} type="button" className="text-sm text-primary underline" onClick={() => { update({ description: text }); suggestions.clear(); }}>
                        {text}
                      </button>
                    ))}
                  </div>
                )}
              </div>
              <PartyPicker kind={direction === "in" ? "customer" : "supplier"} value={form.party} onChange={(party) => update({ party })} />
              <CategoryCombobox categories={offeredCategories} value={form.categoryId} onChange={(categoryId) => update({ categoryId })} />
              {direction === "out" && !form.repeat && (
                <div>
                  <Label htmlFor="entry-document">{T.document}</Label>
                  <Select id="entry-document" options={DOCUMENTS} placeholder={T.documentPlaceholder} value={form.documentType} onChange={(event) => update({ documentType: event.target.value as EntryForm["documentType"] })} />
                </div>
              )}
            </Section>

            <Section number="2" title={T.sectionWhen(direction)}>
              {isAdminOrManager && (
                <div className="space-y-1">
                  <div className="flex items-center gap-1">
                    <span className="text-sm font-medium">{T.modeQuestion}</span>
                    <InfoTip label={T.modeTipLabel}>{T.modeTip}</InfoTip>
                  </div>
                  <SegmentedControl
                    label={T.modeQuestion}
                    hideLabel
                    value={modeValue}
                    onChange={(mode) => update({ plan: mode === "installments", repeat: mode === "repeat" })}
                    options={[{ value: "once", label: T.modeOnce }, { value: "installments", label: T.modePlan }, { value: "repeat", label: T.modeRepeat }]}
                  />
                  {modeValue !== "once" && <p className="text-sm text-muted-foreground">{modeValue === "installments" ? T.planNote : T.repeatNote}</p>}
                </div>
              )}
              {!form.repeat && (
                <div className="space-y-1">
                  <div className="flex items-center gap-1">
                    <span className="text-sm font-medium">{T.receiptQuestion(direction)}</span>
                    <InfoTip label={T.receiptTipLabel}>{T.receiptTip(direction, derived.boletosPossible)}</InfoTip>
                  </div>
                  <SegmentedControl label={T.receiptQuestion(direction)} hideLabel value={derived.effectiveReceipt} onChange={(receipt) => update({ receipt })} options={receiptOptions} />
                </div>
              )}
              {derived.paidNow && (
                <>
                  <SegmentedControl label={T.method} value={form.method} onChange={(method) => update({ method })} options={METHODS} />
                  {data.accounts.length > 1 && (
                    <div>
                      <Label htmlFor="entry-account">{T.account}</Label>
                      <Select id="entry-account" options={data.accounts.map((account) => ({ value: account.id, label: account.name }))} value={form.cashAccountId} onChange={(event) => update({ cashAccountId: event.target.value })} />
                    </div>
                  )}
                </>
              )}
              {derived.mode === "once" && !derived.paidNow && (
                <div>
                  <div className="flex items-center gap-1">
                    <Label htmlFor="entry-due">{T.dueDate(direction)}</Label>
                    <InfoTip label={T.dueTipLabel}>{T.dueTip}</InfoTip>
                  </div>
                  <Input id="entry-due" type="date" min={bounds.first} max={bounds.last} value={form.dueDate} onChange={(event) => update({ dueDate: event.target.value })} />
                </div>
              )}
              {derived.mode === "installments" && (
                <InstallmentPlanner total={fromCents(derived.amountCents)} firstDue={form.dueDate} onFirstDue={(dueDate) => update({ dueDate })} rows={form.rows} onRows={(rows) => update({ rows })} />
              )}
              {derived.mode === "repeat" && (
                <RecurrenceFields
                  direction={direction}
                  frequency={form.frequency}
                  onFrequency={(frequency) => update({ frequency })}
                  startDate={form.dueDate}
                  onStartDate={(dueDate) => update({ dueDate })}
                  endKind={form.endKind}
                  onEndKind={(endKind) => update({ endKind })}
                  endDate={form.endDate}
                  onEndDate={(endDate) => update({ endDate })}
                  countText={form.countText}
                  onCountText={(countText) => update({ countText })}
                  bounds={bounds}
                />
              )}
              {derived.boletoMode && (
                <BoletoCustomerCheck
                  customerId={form.party?.id ?? null}
                  storeReady={data.storeReady}
                  customer={boletoCustomer.customer}
                  checking={boletoCustomer.checking}
                  onCheckAgain={boletoCustomer.checkAgain}
                />
              )}
            </Section>

            {derived.lateChargesApply && (
              <Section number="3" title={T.sectionAfterDue}>
                <p className="text-sm">{lateChargeSentence(form.interestText, form.penaltyText, afterDueDescription)}</p>
                <div className="grid gap-3 sm:grid-cols-2">
                  <div>
                    <div className="flex items-center gap-1">
                      <Label htmlFor="entry-interest">{T.interest}</Label>
                      <InfoTip label={T.interestTipLabel}>{T.interestTip}</InfoTip>
                    </div>
                    <PercentInput id="entry-interest" placeholder={T.ratePlaceholder} value={form.interestText} message={RATE_MESSAGE} onValueChange={(interestText) => update({ interestText })} />
                  </div>
                  <div>
                    <Label htmlFor="entry-penalty">{T.penalty}</Label>
                    <PercentInput id="entry-penalty" placeholder={T.ratePlaceholder} value={form.penaltyText} message={RATE_MESSAGE} onValueChange={(penaltyText) => update({ penaltyText })} />
                  </div>
                </div>
                {derived.protestShown && data.storeRule && (
                  <AfterDueSelect idPrefix="entry" storeAfterDue={data.storeRule} value={form.afterDue} days={form.afterDueDays} onChange={(afterDue) => update({ afterDue })} onDaysChange={(afterDueDays) => update({ afterDueDays })} />
                )}
              </Section>
            )}

            {!form.repeat &&
              (showCompetence ? (
                <div>
                  <div className="flex items-center gap-1">
                    <Label htmlFor="entry-competence">{T.competence}</Label>
                    <InfoTip label={T.competenceTipLabel}>{T.competenceTip}</InfoTip>
                  </div>
                  <Input id="entry-competence" type="date" min={bounds.first} max={derived.paidNow ? today : bounds.last} value={form.competenceDate} onChange={(event) => update({ competenceDate: event.target.value })} />
                </div>
              ) : (
                <button type="button" className="text-sm text-muted-foreground underline" onClick={() => setShowCompetence(true)}>
                  {T.competenceLink(form.competenceDate === today, form.competenceDate ? formatDateOnly(form.competenceDate) : "")}
                </button>
              ))}
            {error && (
              <p role="alert" className="text-sm text-status-rejected">
                {error}
              </p>
            )}
            <button type="submit" hidden aria-hidden tabIndex={-1} />
          </form>
          <div className="hidden lg:block">
            <EntrySummary
              direction={direction}
              amountCents={derived.amountCents}
              mode={derived.mode}
              receipt={derived.effectiveReceipt}
              boletoMode={derived.boletoMode}
              rows={derived.paidNow ? [] : derived.rows}
              partyChosen={form.party !== null}
              categoryName={categoryName}
              accountName={accountName}
              frequencyLabel={frequencyLabel}
              customerReady={customerReady}
            />
          </div>
        </div>
      </DialogBody>
      <DialogFooter className="flex flex-wrap items-center justify-end gap-2">
        {footerText && <span className="mr-auto text-sm lg:hidden">{footerText}</span>}
        {!derived.boletoMode && (
          <Button type="button" variant="outline" disabled={saving} onClick={() => void save(true)}>
            {saving ? T.saving : T.saveAndNext}
          </Button>
        )}
        <Button type="button" disabled={saving} onClick={() => void save(false)}>
          {saving ? T.saving : derived.boletoMode ? T.saveAndReview : T.save}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
