// Bundled into the page by finance-settlement.e2e.ts: the settlement, reversal and removal
// dialogs as the accounts page opens them for one row, under the notices provider. The test opens
// one for an installment id; the row is read from the back-end like the page would.

import { useState } from "react";
import { createRoot } from "react-dom/client";
import { financeApi, RemoveTitleDialog, ReverseSettlementDialog, SettleInstallmentDialog, type FinanceInstallment } from "../features/finance";
import { ToastProvider } from "../shared/store-context";

type Kind = "settle" | "reverse" | "remove";

declare global {
  interface Window {
    __openFinanceDialog?: (kind: Kind, installmentId: string) => Promise<void>;
    __financeChanges?: number;
  }
}

function Harness() {
  const [open, setOpen] = useState<{ kind: Kind; row: FinanceInstallment } | null>(null);
  window.__openFinanceDialog = async (kind, installmentId) => {
    const rows = await financeApi.listInstallments({ perPage: 100 });
    const row = rows.data.find((candidate) => candidate.id === installmentId);
    if (!row) throw new Error("no installment " + installmentId);
    setOpen({ kind, row });
  };
  const close = () => setOpen(null);
  const changed = () => {
    window.__financeChanges = (window.__financeChanges ?? 0) + 1;
  };
  const row = (kind: Kind) => (open?.kind === kind ? open.row : null);
  return (
    <>
      <SettleInstallmentDialog installment={row("settle")} onClose={close} onSettled={changed} />
      <ReverseSettlementDialog installment={row("reverse")} onClose={close} onChanged={changed} />
      <RemoveTitleDialog installment={row("remove")} onClose={close} onChanged={changed} />
    </>
  );
}

const container = document.createElement("div");
container.id = "finance-dialogs-root";
document.body.appendChild(container);
// A second React root on the app's page: its ids must not meet the app's own (both would
// count from the same start and a label would point at the other root's field).
createRoot(container, { identifierPrefix: "harness-" }).render(
  <ToastProvider>
    <Harness />
  </ToastProvider>,
);
