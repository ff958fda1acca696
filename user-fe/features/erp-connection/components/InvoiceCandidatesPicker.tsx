"use client";

import { formatCurrency, formatDateOnly } from "@/shared/format";
import { Button, Card, CardContent } from "@/ui";
import type { InvoiceCandidate } from "../records";
import { INVOICE_CANDIDATES_TEXTS as T } from "../texts";

export interface InvoiceCandidatesPickerProps {
  candidates: readonly InvoiceCandidate[];
  // A lookup of the chosen NF is running: no second choice meanwhile.
  busy: boolean;
  onPick: (blingInvoiceId: string) => void;
}

// NFs that share a number in different Bling units: the user says which one is meant, and the
// caller repeats its lookup with that NF's id.
export function InvoiceCandidatesPicker({ candidates, busy, onPick }: InvoiceCandidatesPickerProps) {
  return (
    <Card>
      <CardContent className="space-y-3">
        <p className="text-sm font-medium">{T.heading(candidates.length)}</p>
        <ul aria-label={T.list} className="divide-y divide-border rounded-[var(--radius)] border border-border">
          {candidates.map((candidate) => (
            <li key={candidate.blingInvoiceId} className="flex flex-wrap items-center justify-between gap-3 p-3">
              <div className="min-w-0">
                <p className="font-medium">
                  {T.number(candidate.number)}
                  {candidate.series ? T.series(candidate.series) : ""}
                  {T.issuer(candidate.issuer)}
                </p>
                <p className="text-sm text-muted">
                  {candidate.issueDate ? T.issueDate(formatDateOnly(candidate.issueDate)) : ""}
                  {candidate.customerName}
                  {candidate.total !== null ? T.total(formatCurrency(candidate.total)) : ""}
                </p>
              </div>
              <Button type="button" size="sm" variant="outline" disabled={busy} onClick={() => onPick(candidate.blingInvoiceId)}>
                {T.use}
              </Button>
            </li>
          ))}
        </ul>
      </CardContent>
    </Card>
  );
}
