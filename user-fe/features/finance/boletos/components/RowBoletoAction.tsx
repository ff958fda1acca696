import type { BoletoCharge } from "@/features/billing";
import { Button } from "@/ui";
import type { FinanceInstallment } from "../../records";
import { rowBoletoAction } from "../rules";
import { INSTALLMENT_BOLETO_TEXTS as T } from "../texts";
import { ChargeStatusBadge } from "./ChargeStatusBadge";

export interface RowBoletoActionProps {
  row: FinanceInstallment;
  charge: BoletoCharge | null;
  loaded: boolean;
  onOpen: () => void;
}

// A receivable row's boleto: its number and state, and the button that opens it or issues one.
export function RowBoletoAction({ row, charge, loaded, onOpen }: RowBoletoActionProps) {
  const action = rowBoletoAction(row, charge, loaded);
  if (action.kind === "none") return null;
  return (
    <span className="inline-flex flex-wrap items-center gap-2">
      {action.charge && (
        <>
          {action.label && <span className="text-xs text-muted-fg">{action.label}</span>}
          <ChargeStatusBadge charge={action.charge} />
        </>
      )}
      {action.kind !== "label" && (
        <Button variant="outline" size="sm" onClick={onOpen}>
          {action.kind === "view" ? T.view : T.issue}
        </Button>
      )}
    </span>
  );
}
