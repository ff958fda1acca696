"use client";

import { useCallback, useState } from "react";
import { readTypedAmount, type TypedAmount } from "@/shared/format";
import type { SalePayment } from "@/features/sales";
import { checkSplitLine, leftToPay, toSalePayments, type CounterMethod, type PaymentLine } from "../rules";

export type PaymentTab = CounterMethod | "multiplos";

const twoDecimals = (amount: number) => amount.toFixed(2).replace(".", ",");

// What a money text holds by the rule its field shows: null when blank or refused, never the
// number a refused text starts with.
const amountOf = (typed: TypedAmount): number | null => (typed.kind === "number" ? typed.value : null);
const typedAmount = (text: string): number | null => amountOf(readTypedAmount(text));

// The payment dialog's inputs live with the page, so "Tentar de novo" after a failure reopens the
// dialog exactly as it was.
export function usePaymentForm() {
  const [tab, setTab] = useState<PaymentTab>("pix");
  const [method, setMethod] = useState<CounterMethod>("pix");
  const [installments, setInstallments] = useState(2);
  const [received, setReceived] = useState("");
  const [lines, setLines] = useState<PaymentLine[]>([]);
  const [splitMethod, setSplitMethodState] = useState<CounterMethod>("dinheiro");
  const [splitAmount, setSplitAmountState] = useState("");
  const [splitInstallments, setSplitInstallments] = useState(2);
  const [splitError, setSplitError] = useState<{ method: CounterMethod; left: number } | null>(null);

  const chooseTab = useCallback((next: PaymentTab) => {
    setTab(next);
    if (next !== "multiplos") setMethod(next);
  }, []);

  const setSplitMethod = useCallback((next: CounterMethod) => {
    setSplitMethodState(next);
    setSplitError(null);
  }, []);
  const setSplitAmount = useCallback((next: string) => {
    setSplitAmountState(next);
    setSplitError(null);
  }, []);

  const addSplit = useCallback(
    (total: number) => {
      const amount = typedAmount(splitAmount);
      if (amount === null || !(amount > 0)) return;
      const result = checkSplitLine(total, lines, { method: splitMethod, amount, installments: splitInstallments });
      if (!result.ok) {
        setSplitError({ method: splitMethod, left: result.left });
        return;
      }
      const next = [...lines, result.line];
      setLines(next);
      const left = leftToPay(total, next);
      setSplitAmountState(left > 0 ? twoDecimals(left) : "");
    },
    [lines, splitAmount, splitMethod, splitInstallments],
  );

  const removeSplit = useCallback((index: number) => {
    setLines((current) => current.filter((_, position) => position !== index));
    setSplitError(null);
  }, []);

  // Closing the dialog keeps the method chosen for this sale; only the amounts go.
  const reset = useCallback(() => {
    setReceived("");
    setLines([]);
    setSplitAmountState("");
    setSplitError(null);
    setSplitMethodState("dinheiro");
  }, []);

  // The next sale starts on Pix again: a method kept from the last sale would be recorded by a
  // hurried cashier for a customer who pays another way.
  const startOver = useCallback(() => {
    reset();
    setTab("pix");
    setMethod("pix");
    setInstallments(2);
  }, [reset]);

  const payments = useCallback(
    (total: number): SalePayment[] => {
      if (tab === "multiplos") return toSalePayments(lines);
      return method === "credito_parcelado" ? [{ method, amount: total, installments }] : [{ method, amount: total }];
    },
    [tab, lines, method, installments],
  );

  // Only shown and printed: the server never hears of the cash handed over. A text its field
  // refuses is no amount: the sale waits until it is corrected or cleared.
  const typedReceived = readTypedAmount(received);
  const receivedAmount = amountOf(typedReceived);
  const receivedRefused = typedReceived.kind === "refused";
  const cashReceived = tab === "dinheiro" ? receivedAmount : null;
  const splitAmountValue = typedAmount(splitAmount);

  return {
    tab,
    chooseTab,
    method,
    installments,
    setInstallments,
    received,
    setReceived,
    receivedAmount,
    receivedRefused,
    lines,
    splitMethod,
    setSplitMethod,
    splitAmount,
    setSplitAmount,
    splitAmountValue,
    splitInstallments,
    setSplitInstallments,
    splitError,
    addSplit,
    removeSplit,
    reset,
    startOver,
    payments,
    cashReceived,
    twoDecimals,
  };
}

export type PaymentForm = ReturnType<typeof usePaymentForm>;
