"use client";

import { useCallback, useEffect, useState } from "react";
import { apiErrorMessage, type SubmissionKeyHandle } from "@/shared/api";
import { formatDateTime } from "@/shared/format";
import { Button, Card, CardContent, CardHeader, CardTitle, LoadingState } from "@/ui";
import { twoPartBillingApi } from "../api";
import { sourceInfo, type TwoPartCalculation, type TwoPartPart } from "../records";
import { percentText } from "../rules";
import { CALCULATIONS_TEXTS as T } from "../texts";
import { CalculationNotes } from "./CalculationNotes";
import { PartBadge } from "./PartBadge";
import { PartBoxes } from "./PartBoxes";
import { TwoPartChargeDialog } from "./TwoPartChargeDialog";

export interface CalculationCardProps {
  calculationId: string;
  // The pending charge's idempotency key, kept by the tab across the dialog's reopenings.
  chargeKey: SubmissionKeyHandle;
  onCharged: () => void;
}

// One kept calculation: its two parts with their status, the charge of a part still to charge,
// and its notes.
export function CalculationCard({ calculationId, chargeKey, onCharged }: CalculationCardProps) {
  const [calculation, setCalculation] = useState<TwoPartCalculation | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [charging, setCharging] = useState<TwoPartPart | null>(null);

  const load = useCallback(() => {
    let wanted = true;
    setError(null);
    twoPartBillingApi.getTwoPartCalculation(calculationId).then(
      (found) => wanted && setCalculation(found),
      (failure) => wanted && setError(apiErrorMessage(failure, T.openFailed)),
    );
    return () => {
      wanted = false;
    };
  }, [calculationId]);
  useEffect(load, [load]);

  if (error !== null) return <p role="alert" className="text-sm text-status-rejected">{error}</p>;
  if (calculation === null) return <LoadingState />;

  const short = sourceInfo(calculation.source).short;
  const chargeable = (status: string, amount: number) => status === "a_cobrar" && amount > 0;

  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.heading(short, calculation.sourceNumber, calculation.customer.name)}</CardTitle>
        <p className="text-sm text-muted">
          {calculation.factorPercent !== null && T.percentPrefix(percentText(calculation.factorPercent))}
          {calculation.invoiceNumber && T.invoicePrefix(calculation.invoiceNumber)}
          {T.createdBy(calculation.createdByName, formatDateTime(calculation.createdAt))}
        </p>
      </CardHeader>
      <CardContent className="flex flex-col gap-4">
        <PartBoxes
          orderTotal={calculation.orderTotal}
          nfPart={calculation.nfPart}
          ipi={calculation.ipi}
          balance={calculation.balance}
          nfExtra={
            <>
              <PartBadge status={calculation.nfStatus} method={calculation.nfMethod} />
              {chargeable(calculation.nfStatus, calculation.nfPart) && (
                <Button type="button" size="sm" className="mt-1 self-start" onClick={() => setCharging("nf")}>{T.chargeNf}</Button>
              )}
            </>
          }
          balanceExtra={
            <>
              <PartBadge status={calculation.balanceStatus} method={calculation.balanceMethod} />
              {calculation.balanceFiscalDocument && <span className="text-xs text-muted">{T.document(calculation.balanceFiscalDocument)}</span>}
              {chargeable(calculation.balanceStatus, calculation.balance) && (
                <Button type="button" size="sm" className="mt-1 self-start" onClick={() => setCharging("saldo")}>{T.chargeBalance}</Button>
              )}
            </>
          }
        />
        <CalculationNotes calculationId={calculation.id} notes={calculation.notes} onAdded={load} />
      </CardContent>
      {charging && (
        <TwoPartChargeDialog
          calculation={calculation}
          part={charging}
          chargeKey={chargeKey}
          onClose={() => setCharging(null)}
          onCharged={(updated) => {
            setCalculation(updated);
            onCharged();
          }}
        />
      )}
    </Card>
  );
}
