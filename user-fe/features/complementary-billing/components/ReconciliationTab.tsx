"use client";

import { useCallback, useEffect, useId, useState, type FormEvent } from "react";
import { apiErrorMessage, useSubmissionKey } from "@/shared/api";
import { Button, Card, CardContent, Input, SegmentedControl, Select } from "@/ui";
import { blingApi, type ComplementaryCharge, type ComplementaryOrderReconciliation, INVOICE_UNIT_OPTIONS, type InvoiceCandidate, InvoiceCandidatesPicker, type InvoiceUnit, isInvoiceCandidates } from "@/features/erp-connection";
import { RECONCILIATION_TEXTS as T } from "../texts";
import { BalanceChargeCard } from "./BalanceChargeCard";
import { IssuedChargesTable } from "./IssuedChargesTable";
import { OrderAccountCards } from "./OrderAccountCards";

type SearchBy = "pedido" | "nf";

// What was really invoiced: an order (or an NF, to find its order) with the account of the balance
// left once its NFs are deducted, the charge of that balance, and the charges already issued.
export function ReconciliationTab() {
  const ids = useId();
  const [charges, setCharges] = useState<ComplementaryCharge[]>([]);
  const [searchBy, setSearchBy] = useState<SearchBy>("pedido");
  const [unit, setUnit] = useState<InvoiceUnit>("");
  const [number, setNumber] = useState("");
  const [running, setRunning] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [candidates, setCandidates] = useState<InvoiceCandidate[] | null>(null);
  const [account, setAccount] = useState<ComplementaryOrderReconciliation | null>(null);
  const chargeKey = useSubmissionKey();

  const loadCharges = useCallback(() => {
    blingApi.listComplementaryCharges().then(setCharges, () => setCharges([]));
  }, []);
  useEffect(loadCharges, [loadCharges]);

  async function lookup(read: () => Promise<ComplementaryOrderReconciliation | { candidates: InvoiceCandidate[] }>) {
    setRunning(true);
    setError(null);
    try {
      const answer = await read();
      if (isInvoiceCandidates(answer)) {
        setCandidates(answer.candidates);
        setAccount(null);
      } else {
        setCandidates(null);
        setAccount(answer);
      }
    } catch (failure) {
      setError(apiErrorMessage(failure, T.failed));
    } finally {
      setRunning(false);
    }
  }

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (number === "") return;
    void lookup(() => (searchBy === "pedido" ? blingApi.getComplementaryOrder(number) : blingApi.getComplementaryInvoice(number, { unit })));
  };

  return (
    <div className="flex flex-col gap-4">
      <Card>
        <CardContent>
          <form onSubmit={submit} className="flex flex-wrap items-end gap-4" noValidate>
            <SegmentedControl<SearchBy>
              label={T.searchBy}
              value={searchBy}
              onChange={setSearchBy}
              options={[
                { value: "pedido", label: T.byOrder },
                { value: "nf", label: T.byInvoice },
              ]}
            />
            {searchBy === "nf" && (
              <div className="flex flex-col gap-1">
                <label htmlFor={`${ids}-unit`} className="text-sm font-medium">{T.unit}</label>
                <Select id={`${ids}-unit`} value={unit} onChange={(event) => setUnit(event.target.value as InvoiceUnit)} options={INVOICE_UNIT_OPTIONS} />
              </div>
            )}
            <div className="flex flex-col gap-1">
              <label htmlFor={`${ids}-number`} className="text-sm font-medium">{searchBy === "pedido" ? T.orderNumber : T.invoiceNumber}</label>
              <Input id={`${ids}-number`} inputMode="numeric" autoComplete="off" placeholder={T.numberPlaceholder} value={number} onChange={(event) => setNumber(event.target.value.replace(/\D/g, ""))} />
            </div>
            <Button type="submit" disabled={running || number === ""}>{running ? T.submitting : T.submit}</Button>
          </form>
          {error !== null && <p role="alert" className="mt-3 text-sm text-status-rejected">{error}</p>}
        </CardContent>
      </Card>
      {candidates && <InvoiceCandidatesPicker candidates={candidates} busy={running} onPick={(id) => void lookup(() => blingApi.getComplementaryInvoice(number, { id }))} />}
      {account && (
        <>
          <OrderAccountCards account={account} />
          <BalanceChargeCard key={account.order.number} account={account} chargeKey={chargeKey} onCharged={loadCharges} />
        </>
      )}
      <IssuedChargesTable charges={charges} />
    </div>
  );
}
