"use client";

import Link from "next/link";
import { useSearchParams } from "next/navigation";
import { useCallback, useEffect, useState, type ReactNode } from "react";
import { formatCurrency, formatDateOnly, formatDateTime, ownEntry } from "@/shared/format";
import { CASH_MOVEMENT_LABELS, type CashMovementKind, type CashSessionReport } from "@/shared/records";
import { routes } from "@/shared/routes";
import { useOfflineSync, type RegisterWriteResult } from "@/shared/offline";
import { paymentMethodLabel } from "@/shared/sales";
import { Button, Card, CardContent, CardHeader, CardTitle, LoadErrorAlert, LoadingState, PageHeader, buttonVariants } from "@/ui";
import { apiErrorMessage } from "@/shared/api";
import { cashRegisterApi } from "../api";
import { useCashAccess } from "../hooks/useCashAccess";
import { useNotice } from "../hooks/useNotice";
import { CASH_LIST_HREF } from "../links";
import { cashSessionLabel, discountSaleLabel } from "../rules";
import { CASH_DIFFERENCE_RULE, CASH_TEXTS } from "../texts";
import { CashDifference } from "./CashDifference";
import { CashMovementDialog } from "./CashMovementDialog";
import { CloseCashRegisterDialog } from "./CloseCashRegisterDialog";

const dash = (value: ReactNode | null | undefined) => (value === null || value === undefined || value === "" ? "-" : value);

function BackLink() {
  return (
    <Link className={buttonVariants({ variant: "link" })} href={CASH_LIST_HREF}>
      {CASH_TEXTS.back}
    </Link>
  );
}

function Field({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div>
      <dt className="text-xs text-muted">{label}</dt>
      <dd className="text-sm">{children}</dd>
    </div>
  );
}

function SessionCard({ report }: { report: CashSessionReport }) {
  const { session } = report;
  return (
    <Card>
      <CardHeader>
        <CardTitle>{session.status === "open" ? CASH_TEXTS.cardOpen : CASH_TEXTS.cardClosed}</CardTitle>
      </CardHeader>
      <CardContent>
        <dl className="grid grid-cols-2 gap-4 md:grid-cols-4">
          <Field label={CASH_TEXTS.openedBy}>{dash(session.openedByName)}</Field>
          <Field label={CASH_TEXTS.openedAt}>{formatDateTime(session.openedAt)}</Field>
          <Field label={CASH_TEXTS.openingChangeLabel}>{formatCurrency(session.openingChange)}</Field>
          <Field label={CASH_TEXTS.previousChange}>
            {session.previousClosingChange === null ? "-" : formatCurrency(session.previousClosingChange)}
          </Field>
          {session.shift && <Field label={CASH_TEXTS.shiftLabel}>{session.shift}</Field>}
          <Field label={CASH_TEXTS.closedBy}>{dash(session.closedByName)}</Field>
          <Field label={CASH_TEXTS.closedAt}>{session.closedAt ? formatDateTime(session.closedAt) : "-"}</Field>
          <Field label={CASH_TEXTS.changeLeft}>{session.closingChange === null ? "-" : formatCurrency(session.closingChange)}</Field>
        </dl>
        {session.notes && <p className="mt-4 whitespace-pre-line text-sm">{session.notes}</p>}
      </CardContent>
    </Card>
  );
}

function CountCard({ report }: { report: CashSessionReport }) {
  const { totals } = report;
  return (
    <Card>
      <CardHeader>
        <CardTitle>{CASH_TEXTS.countCard}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-4">
        <p className="text-sm text-muted">{CASH_DIFFERENCE_RULE}</p>
        <table className="w-full text-sm">
          <thead>
            <tr className="text-left text-xs text-muted">
              <th className="py-1 font-medium">{CASH_TEXTS.colMethod}</th>
              <th className="py-1 text-right font-medium">{CASH_TEXTS.colSales}</th>
              <th className="py-1 text-right font-medium">{CASH_TEXTS.colExpected}</th>
              <th className="py-1 text-right font-medium">{CASH_TEXTS.colCounted}</th>
              <th className="py-1 text-right font-medium">{CASH_TEXTS.colDifference}</th>
            </tr>
          </thead>
          <tbody>
            {report.lines.map((line) => (
              <tr key={line.method} className="border-t border-border">
                <td className="py-2">{paymentMethodLabel(line.method)}</td>
                <td className="py-2 text-right tabular-nums">{formatCurrency(line.sales)}</td>
                <td className="py-2 text-right tabular-nums">{formatCurrency(line.expected)}</td>
                <td className="py-2 text-right tabular-nums">{line.counted === null ? "-" : formatCurrency(line.counted)}</td>
                <td className="py-2 text-right">{line.difference === null ? "-" : <CashDifference value={line.difference} />}</td>
              </tr>
            ))}
          </tbody>
        </table>
        <dl className="grid grid-cols-2 gap-4 md:grid-cols-5">
          <Field label={CASH_TEXTS.totalsSales}>{`${totals.salesCount} · ${formatCurrency(totals.sales)}`}</Field>
          <Field label={CASH_TEXTS.totalsSuprimentos}>{formatCurrency(totals.suprimentos)}</Field>
          <Field label={CASH_TEXTS.totalsSangrias}>{formatCurrency(totals.sangrias)}</Field>
          <Field label={CASH_TEXTS.totalsDiscounts}>{formatCurrency(totals.discounts)}</Field>
          <Field label={CASH_TEXTS.totalsDifference}>
            <CashDifference value={totals.difference} />
          </Field>
        </dl>
      </CardContent>
    </Card>
  );
}

function MovementsCard({ report }: { report: CashSessionReport }) {
  return (
    <Card>
      <CardHeader>
        <CardTitle>{CASH_TEXTS.movementsCard}</CardTitle>
      </CardHeader>
      <CardContent>
        {report.movements.length === 0 ? (
          <p className="text-sm text-muted">{CASH_TEXTS.noMovements}</p>
        ) : (
          <table className="w-full text-sm">
            <thead>
              <tr className="text-left text-xs text-muted">
                <th className="py-1 font-medium">{CASH_TEXTS.colDate}</th>
                <th className="py-1 font-medium">{CASH_TEXTS.colKind}</th>
                <th className="py-1 text-right font-medium">{CASH_TEXTS.colAmount}</th>
                <th className="py-1 font-medium">{CASH_TEXTS.colNote}</th>
                <th className="py-1 font-medium">{CASH_TEXTS.colUser}</th>
              </tr>
            </thead>
            <tbody>
              {report.movements.map((movement) => (
                <tr key={movement.id} className="border-t border-border">
                  <td className="py-2">{formatDateTime(movement.createdAt)}</td>
                  <td className="py-2">{ownEntry(CASH_MOVEMENT_LABELS, movement.kind) ?? movement.kind}</td>
                  <td className="py-2 text-right tabular-nums">
                    {(movement.kind === "sangria" ? "-" : "+") + formatCurrency(movement.amount)}
                  </td>
                  <td className="py-2">{dash(movement.note)}</td>
                  <td className="py-2">{dash(movement.userName)}</td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </CardContent>
    </Card>
  );
}

function DiscountsCard({ report }: { report: CashSessionReport }) {
  return (
    <Card>
      <CardHeader>
        <CardTitle>{CASH_TEXTS.discountsCard}</CardTitle>
      </CardHeader>
      <CardContent>
        {report.discounts.length === 0 ? (
          <p className="text-sm text-muted">{CASH_TEXTS.noDiscounts}</p>
        ) : (
          <table className="w-full text-sm">
            <thead>
              <tr className="text-left text-xs text-muted">
                <th className="py-1 font-medium">{CASH_TEXTS.colDate}</th>
                <th className="py-1 font-medium">{CASH_TEXTS.colSale}</th>
                <th className="py-1 font-medium">{CASH_TEXTS.colOperator}</th>
                <th className="py-1 text-right font-medium">{CASH_TEXTS.colSubtotal}</th>
                <th className="py-1 text-right font-medium">{CASH_TEXTS.colDiscount}</th>
              </tr>
            </thead>
            <tbody>
              {report.discounts.map((entry) => (
                <tr key={entry.saleId} className="border-t border-border">
                  <td className="py-2">{formatDateTime(entry.date)}</td>
                  <td className="py-2">
                    <Link className="text-primary hover:underline" href={routes.sales.detail(entry.saleId)}>
                      {discountSaleLabel(entry)}
                    </Link>
                  </td>
                  <td className="py-2">{dash(entry.operator)}</td>
                  <td className="py-2 text-right tabular-nums">{formatCurrency(entry.subtotal)}</td>
                  <td className="py-2 text-right tabular-nums">{formatCurrency(entry.discount)}</td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </CardContent>
    </Card>
  );
}

export function CashSessionDetailPage() {
  const id = useSearchParams().get("id");
  const { register } = useOfflineSync();
  const { canOperate, canView } = useCashAccess();
  const { notice, notify } = useNotice();
  const [report, setReport] = useState<CashSessionReport | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [dialog, setDialog] = useState<"none" | "close" | CashMovementKind>("none");

  const load = useCallback(() => {
    if (!id || !canView) return;
    setError(null);
    cashRegisterApi.getCashSession(id).then(setReport, (failure) => setError(apiErrorMessage(failure, CASH_TEXTS.loadFailed)));
  }, [id, canView]);
  useEffect(load, [load]);

  if (!canView) {
    return (
      <div>
        <PageHeader title={CASH_TEXTS.listTitle} actions={<BackLink />} />
        <p className="text-sm text-muted">{CASH_TEXTS.detailNoPermission}</p>
      </div>
    );
  }
  if (!id) return <p className="text-sm text-muted">{CASH_TEXTS.noId}</p>;
  if (error) return <LoadErrorAlert message={error} onRetry={load} />;
  if (!report) return <LoadingState />;

  const { session } = report;
  const open = session.status === "open";
  const done = (message: string) => (_result: RegisterWriteResult) => {
    setDialog("none");
    notify(message);
    load();
  };

  return (
    <div className="space-y-6">
      <PageHeader
        title={CASH_TEXTS.sessionLink(session.number, formatDateOnly(session.date))}
        actions={
          <>
            <BackLink />
            {open && canOperate && (
              <>
                <Button variant="secondary" onClick={() => setDialog("sangria")}>
                  {CASH_TEXTS.sangria}
                </Button>
                <Button variant="secondary" onClick={() => setDialog("suprimento")}>
                  {CASH_TEXTS.suprimento}
                </Button>
                <Button onClick={() => setDialog("close")}>{CASH_TEXTS.closeButton}</Button>
              </>
            )}
          </>
        }
      />
      {notice && (
        <p role="status" className="text-sm text-status-authorized">
          {notice}
        </p>
      )}
      <SessionCard report={report} />
      <CountCard report={report} />
      <MovementsCard report={report} />
      <DiscountsCard report={report} />
      {open && (
        <>
          <CashMovementDialog
            open={dialog === "sangria" || dialog === "suprimento"}
            kind={dialog === "suprimento" ? "suprimento" : "sangria"}
            sessionId={session.id}
            register={register}
            onClose={() => setDialog("none")}
            onDone={(result, kind) => done(kind === "sangria" ? CASH_TEXTS.sangriaNotice : CASH_TEXTS.suprimentoNotice)(result)}
            onUncertain={load}
          />
          <CloseCashRegisterDialog
            open={dialog === "close"}
            session={session}
            lines={report.lines}
            register={register}
            onClose={() => setDialog("none")}
            onClosed={(result) => done(CASH_TEXTS.closedNotice(cashSessionLabel(result.number)))(result)}
          />
        </>
      )}
    </div>
  );
}
