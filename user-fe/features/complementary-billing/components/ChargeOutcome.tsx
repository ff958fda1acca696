"use client";

import Link from "next/link";
import { useState } from "react";
import { TitleBoletosDialog, type BoletoIssueOutcome } from "@/features/billing";
import { routes } from "@/shared/routes";
import { Button } from "@/ui";
import { CHARGE_TEXTS as T } from "../texts";

export interface ChargeOutcomeProps {
  titleId: string | null;
  boletos: readonly BoletoIssueOutcome[];
}

// What a boleto charge left: each installment's boleto, issued or refused with the bank's reason,
// the way to download and send them, and the accounts page.
export function ChargeOutcome({ titleId, boletos }: ChargeOutcomeProps) {
  const [open, setOpen] = useState(false);
  const anyIssued = boletos.some((boleto) => boleto.outcome === "emitido");
  return (
    <div className="flex flex-col gap-2">
      {boletos.length > 0 && (
        <ul className="flex flex-col gap-1 text-sm">
          {boletos.map((boleto) => (
            <li key={boleto.installmentId} className={boleto.outcome === "falhou" ? "text-status-rejected" : undefined}>
              {boleto.outcome === "falhou" ? T.notIssued(boleto.number, boleto.message ?? "") : T.issued(boleto.number)}
            </li>
          ))}
        </ul>
      )}
      <div className="flex flex-wrap gap-3">
        {titleId !== null && anyIssued && (
          <Button type="button" size="sm" onClick={() => setOpen(true)}>
            {T.openBoletos}
          </Button>
        )}
        <Link href={routes.financeiro.contas} className="text-sm text-primary underline-offset-4 hover:underline">
          {T.accounts}
        </Link>
      </div>
      {open && <TitleBoletosDialog titleId={titleId} onClose={() => setOpen(false)} />}
    </div>
  );
}
