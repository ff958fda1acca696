"use client";

import { useState } from "react";
import { financeApi, type CashAccount } from "@/features/finance";
import { apiErrorMessage } from "@/shared/api";
import { formatCurrency, shopToday } from "@/shared/format";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, Input, Label, MoneyInput, Select, useLatestLoad } from "@/ui";
import { checkPayment } from "../commission-rules";
import type { CommissionPayment } from "../commissions-api";
import { COMMISSION_TEXTS as T } from "../texts";

export interface PayCommissionDialogProps {
  seller: { id: string; name: string; balance: number };
  /** Sends the payment (with the key the page keeps for it); rejects with the failure. */
  onPay: (payment: CommissionPayment) => Promise<void>;
  onClose: () => void;
}

const preselected = (accounts: CashAccount[]) => (accounts.find((account) => account.systemKey === "caixa") ?? accounts[0])?.id ?? "";

export function PayCommissionDialog({ seller, onPay, onClose }: PayCommissionDialogProps) {
  const [today] = useState(shopToday);
  const { state: accounts } = useLatestLoad("accounts", async () => (await financeApi.listCashAccounts()).filter((account) => account.active), { delay: "now" });
  // Until one is picked, the register's own account (or the first) is the one chosen.
  const [picked, setCashAccountId] = useState("");
  const cashAccountId = picked || (accounts.status === "ready" ? preselected(accounts.value) : "");
  const [amount, setAmount] = useState(seller.balance);
  const [paidAt, setPaidAt] = useState(today);
  const [paying, setPaying] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const submit = async () => {
    const check = checkPayment({ cashAccountId, amount, paidAt, balance: seller.balance, today });
    if (!check.ok) {
      setError(check.error === "noAccount" ? T.noAccount : check.error === "amount" ? T.amountOutOfRange(formatCurrency(seller.balance)) : T.dateAfterToday);
      return;
    }
    setPaying(true);
    setError(null);
    try {
      await onPay({ sellerUserId: seller.id, cashAccountId, amount, paidAt });
    } catch (failure) {
      setError(apiErrorMessage(failure, T.payFailed));
      setPaying(false);
    }
  };

  const options = accounts.status === "ready" ? accounts.value.map((account) => ({ value: account.id, label: account.name })) : [];
  return (
    <Dialog open onClose={onClose}>
      <DialogHeader title={T.dialogTitle(seller.name)} onClose={onClose} />
      <DialogBody className="space-y-4">
        <p className="text-sm">{T.dialogText(formatCurrency(seller.balance))}</p>
        <div className="space-y-1">
          <Label htmlFor="commission-amount">{T.amountLabel}</Label>
          <MoneyInput id="commission-amount" value={amount} onValueChange={(next) => setAmount(next ?? 0)} />
        </div>
        <div className="space-y-1">
          <Label htmlFor="commission-date">{T.dateLabel}</Label>
          <Input id="commission-date" type="date" value={paidAt} max={today} onChange={(event) => setPaidAt(event.target.value)} />
        </div>
        <div className="space-y-1">
          <Label htmlFor="commission-account">{T.accountLabel}</Label>
          <Select
            id="commission-account"
            options={options}
            value={cashAccountId}
            disabled={accounts.status !== "ready"}
            onChange={(event) => setCashAccountId(event.target.value)}
          />
          {accounts.status === "error" && <p className="text-sm text-status-rejected">{T.accountsFailed}</p>}
        </div>
        {error !== null && (
          <p role="alert" className="text-sm text-status-rejected">
            {error}
          </p>
        )}
      </DialogBody>
      <DialogFooter>
        <Button variant="secondary" onClick={onClose}>
          {T.cancel}
        </Button>
        <Button disabled={paying || accounts.status === "loading"} onClick={() => void submit()}>
          {paying ? T.paying : T.confirm}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
