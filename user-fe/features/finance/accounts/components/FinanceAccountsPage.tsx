"use client";

import Link from "next/link";
import { useState } from "react";
import { BillingOnboarding, BoletoStatus, TitleBoletosDialog } from "@/features/billing";
import { saveBlob } from "@/shared/api";
import { routes } from "@/shared/routes";
import { useAuth } from "@/shared/session";
import { FEATURES, useFeatures } from "@/shared/store-context";
import { Button, FilterChips, PageHeader, Pagination, useUrlFilters, type RowKey } from "@/ui";
import { FinanceEntryDialog } from "../../components/FinanceEntryDialog";
import { financeCsvBlob } from "../../csv";
import { FlowDirection } from "../../records";
import { RemoveTitleDialog, ReverseSettlementDialog, SettleInstallmentDialog } from "../../settlement";
import type { FinanceInstallment } from "../../records";
import { ExternalBoletosDialog } from "../../boletos/components/ExternalBoletosDialog";
import { ExternalBoletosStrip } from "../../boletos/components/ExternalBoletosStrip";
import { InstallmentBoletoDialog } from "../../boletos/components/InstallmentBoletoDialog";
import { OverdueCollectionDialog } from "../../boletos/components/OverdueCollectionDialog";
import { SelectionBoletoActions } from "../../boletos/components/SelectionBoletoActions";
import { OVERDUE_TEXTS } from "../../boletos/batch-texts";
import { useOneAction } from "../../boletos/use-one-action";
import { useAccountsList } from "../hooks/useAccountsList";
import { useExternalSummary } from "../hooks/useExternalSummary";
import { useOnboardingMarker } from "../hooks/useOnboardingMarker";
import { ACCOUNTS_FILTER_CHIPS, ACCOUNTS_FILTER_DEFAULTS, ACCOUNTS_PER_PAGE, accountsCsvRows, hasIssuedSlip, openSumCents, OVERDUE_CHIP, signedAmount } from "../rules";
import { ACCOUNTS_TEXTS as T } from "../texts";
import { AccountsHelpTip } from "./AccountsHelpTip";
import { AccountsTable } from "./AccountsTable";
import { PartyFilterPill } from "./PartyFilterPill";
import { SelectionBar } from "./SelectionBar";

type RowDialog = "boleto" | "settle" | "reverse" | "remove";
type OpenDialog =
  | { kind: RowDialog; row: FinanceInstallment }
  | { kind: "entry"; direction: FlowDirection } | { kind: "title"; titleId: string } | { kind: "overdue" } | { kind: "site" } | null;
type SelectionAction = "pdf" | "send" | "copy" | "csv" | null;
const NOTHING: ReadonlySet<RowKey> = new Set();

// The shop's receivables and payables, one instalment a row, 20 a page, filtered by one chip and
// optionally one party, all kept in the address.
export function FinanceAccountsPage() {
  const { filters, page, setFilter, setPage } = useUrlFilters(routes.financeiro.contas, ACCOUNTS_FILTER_DEFAULTS);
  const { hasFeature } = useFeatures();
  const billing = hasFeature(FEATURES.BILLING);
  const list = useAccountsList(filters.chip, filters.partyId, page, billing);
  const external = useExternalSummary(billing);
  const { user } = useAuth();
  const onboarding = useOnboardingMarker(user?.storeId);
  const [onboardingKey, setOnboardingKey] = useState(0);
  const [dialog, setDialog] = useState<OpenDialog>(null);
  // The selection belongs to one answer of the list: any reload empties it.
  const [selection, setSelection] = useState<{ answerId: number; ids: ReadonlySet<RowKey> }>({ answerId: 0, ids: NOTHING });
  const selectedIds = selection.answerId === list.answerId ? selection.ids : NOTHING;
  const selectedRows = list.rows.filter((row) => selectedIds.has(row.id));
  const { running: action, error: actionError, setError: setActionError, run: runSelection } = useOneAction<Exclude<SelectionAction, null>>();

  const chips = ACCOUNTS_FILTER_CHIPS.map(({ label }) => ({
    label,
    active: label === filters.chip,
    danger: label === OVERDUE_CHIP,
    count: label === OVERDUE_CHIP && list.overdueCount > 0 ? list.overdueCount : undefined,
  }));

  const report = () =>
    runSelection(
      "csv",
      async () => {
        await saveBlob(financeCsvBlob(accountsCsvRows(selectedRows, list.charges), { quoteAll: true }), T.reportName);
      },
      T.reportFailed,
    );

  const rowFor = (kind: RowDialog) => (dialog?.kind === kind ? dialog.row : null);
  const boletoRow = rowFor("boleto");
  const settleRow = rowFor("settle");
  const close = () => setDialog(null);
  const titleHasOtherRows = (row: FinanceInstallment) => row.number > 1 || list.rows.some((other) => other.titleId === row.titleId && other.id !== row.id);

  return (
    <div className="flex flex-col gap-4">
      <PageHeader
        title={T.title}
        subtitle={
          <>
            {T.subtitle} <AccountsHelpTip />
          </>
        }
        actions={
          <>
            <Button asChild variant="outline">
              <Link href={routes.imports("titles")}>{T.importSheet}</Link>
            </Button>
            <Button asChild variant="outline">
              <Link href={routes.financeiro.recorrentes}>{T.recurring}</Link>
            </Button>
            <Button onClick={() => setDialog({ kind: "entry", direction: FlowDirection.IN })}>{T.received}</Button>
            <Button variant="outline" onClick={() => setDialog({ kind: "entry", direction: FlowDirection.OUT })}>
              {T.paid}
            </Button>
          </>
        }
      />
      {billing && !onboarding.hidden && <BillingOnboarding reloadKey={onboardingKey} onDismiss={onboarding.hide} />}
      <FilterChips chips={chips} onSelect={(chip) => setFilter({ chip })} />
      {billing && filters.chip === OVERDUE_CHIP && (
        <div className="flex flex-wrap items-center justify-between gap-2 rounded-lg border border-border p-3 text-sm">
          <span>{T.overdueStrip}</span>
          <Button size="sm" onClick={() => setDialog({ kind: "overdue" })}>
            {OVERDUE_TEXTS.title}
          </Button>
        </div>
      )}
      {filters.partyId !== "" && <PartyFilterPill name={filters.partyName} onClear={() => setFilter({ partyId: "", partyName: "" })} />}
      {external.summary && <ExternalBoletosStrip summary={external.summary} onOpen={() => setDialog({ kind: "site" })} />}
      {selectedRows.length > 0 && (
        <SelectionBar
          count={selectedRows.length}
          sumText={signedAmount(openSumCents(selectedRows))}
          issuedCount={billing ? selectedRows.filter((row) => hasIssuedSlip(list.charges.get(row.id))).length : null}
          busy={action !== null}
          error={actionError}
          reportRunning={action === "csv"}
          onReport={() => void report()}
          onClear={() => setSelection({ answerId: list.answerId, ids: NOTHING })}
        >
          {billing && <SelectionBoletoActions rows={selectedRows} slips={list.charges} running={action} run={runSelection} onError={setActionError} />}
        </SelectionBar>
      )}
      <AccountsTable
        rows={list.rows}
        chip={filters.chip}
        loading={list.loading}
        error={list.error}
        charges={list.charges}
        chargesLoaded={list.chargesLoaded}
        selected={selectedIds}
        onSelect={(ids) => {
          setActionError(null);
          setSelection({ answerId: list.answerId, ids });
        }}
        onParty={(row) => setFilter({ partyId: row.partyId ?? "", partyName: row.partyName ?? "" })}
        onBoleto={billing ? (row) => setDialog({ kind: "boleto", row }) : undefined}
        onSettle={(row) => setDialog({ kind: "settle", row })}
        onReverse={(row) => setDialog({ kind: "reverse", row })}
        onRemove={(row) => setDialog({ kind: "remove", row })}
      />
      <Pagination current={page} total={list.total} perPage={ACCOUNTS_PER_PAGE} onPageChange={setPage} />
      <InstallmentBoletoDialog
        installment={boletoRow}
        charge={boletoRow ? (list.charges.get(boletoRow.id) ?? null) : null}
        onClose={() => setDialog(null)}
        onChanged={() => {
          list.reload();
          setOnboardingKey((key) => key + 1);
        }}
        onOpenTitle={boletoRow && titleHasOtherRows(boletoRow) ? () => setDialog({ kind: "title", titleId: boletoRow.titleId }) : undefined}
      />
      <SettleInstallmentDialog
        installment={settleRow}
        hasOpenBoleto={settleRow ? list.charges.get(settleRow.id)?.status === BoletoStatus.REGISTERED : false}
        onClose={close}
        onSettled={list.reload}
      />
      <ReverseSettlementDialog installment={rowFor("reverse")} onClose={close} onChanged={list.reload} />
      <RemoveTitleDialog installment={rowFor("remove")} onClose={close} onChanged={list.reload} />
      {([FlowDirection.IN, FlowDirection.OUT] as const).map((direction) => (
        <FinanceEntryDialog
          key={direction}
          open={dialog?.kind === "entry" && dialog.direction === direction}
          direction={direction}
          onClose={close}
          onSaved={list.reload}
          onReviewBoletos={billing ? (titleId) => setDialog({ kind: "title", titleId }) : undefined}
        />
      ))}
      <OverdueCollectionDialog open={dialog?.kind === "overdue"} onClose={() => setDialog(null)} />
      <ExternalBoletosDialog
        open={dialog?.kind === "site"}
        onClose={() => {
          setDialog(null);
          external.reread();
        }}
        onChanged={list.reload}
      />
      <TitleBoletosDialog titleId={dialog?.kind === "title" ? dialog.titleId : null} onClose={() => setDialog(null)} onChanged={list.reload} />
    </div>
  );
}
