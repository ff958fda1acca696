"use client";

import { useId, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { cn, formatCurrency, formatDateOnly, formatQuantity } from "@/shared/format";
import { Button, Card, CardContent, CardHeader, CardTitle, Textarea } from "@/ui";
import { twoPartBillingApi, type TwoPartRequestInput } from "../api";
import type { TwoPartSimulation } from "../records";
import { blocksSaving, percentText } from "../rules";
import { CALCULATE_TEXTS as T } from "../texts";
import { PartBoxes } from "./PartBoxes";

export interface SimulationResultProps {
  input: TwoPartRequestInput;
  simulation: TwoPartSimulation;
  onSaved: (calculationId: string) => void;
}

// The back-end's answer for one sale: its items at the order's price and on the NF, the two parts,
// the divergences, and the saving of the calculation with its note.
export function SimulationResult({ input, simulation, onSaved }: SimulationResultProps) {
  const noteId = useId();
  const [note, setNote] = useState("");
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const blocked = blocksSaving(simulation.issues);
  const short = simulation.source === "proposta" ? "Proposta" : "Pedido";
  const blocking = simulation.issues.filter((issue) => issue.severity === "blocking");
  const remarks = simulation.issues.filter((issue) => issue.severity !== "blocking");

  async function save() {
    setSaving(true);
    setError(null);
    try {
      const calculation = await twoPartBillingApi.saveTwoPartCalculation(note.trim() === "" ? input : { ...input, note });
      setNote("");
      onSaved(calculation.id);
    } catch (failure) {
      setError(apiErrorMessage(failure, T.saveFailed));
    } finally {
      setSaving(false);
    }
  }

  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.resultHeading(short, simulation.number, simulation.customer.name)}</CardTitle>
        <p className="text-sm text-muted">
          {formatDateOnly(simulation.date)}
          {simulation.factorPercent !== null && T.resultPercent(percentText(simulation.factorPercent))}
          {simulation.invoiceNumber && T.resultInvoice(simulation.invoiceNumber)}
        </p>
      </CardHeader>
      <CardContent className="flex flex-col gap-4">
        <table className="w-full text-sm" aria-label={T.itemsTitle}>
          <caption className="mb-2 text-left font-medium">{T.itemsTitle}</caption>
          <thead className="text-muted">
            <tr>
              <th scope="col" className="text-left font-medium">{T.columnItem}</th>
              <th scope="col" className="text-right font-medium">{T.columnQuantity}</th>
              <th scope="col" className="text-right font-medium">{T.columnPrice}</th>
              <th scope="col" className="text-right font-medium">{T.columnNfPrice}</th>
              <th scope="col" className="text-right font-medium">{T.columnNfTotal}</th>
            </tr>
          </thead>
          <tbody>
            {simulation.lines.map((line, index) => (
              <tr key={`${line.code}-${index}`} className="border-t border-border">
                <td className="py-1">{line.code}</td>
                <td className="text-right">{formatQuantity(line.quantity)}</td>
                <td className="text-right">{formatCurrency(line.unitPrice)}</td>
                <td className="text-right">{formatCurrency(line.nfUnitPrice)}</td>
                <td className="text-right">{formatCurrency(line.nfTotal)}</td>
              </tr>
            ))}
          </tbody>
        </table>
        <PartBoxes orderTotal={simulation.orderTotal} nfPart={simulation.nfPart} ipi={simulation.ipi} balance={simulation.balance} />
        {simulation.issues.length > 0 && (
          <ul className="flex flex-col gap-1 text-sm">
            {[...blocking, ...remarks].map((issue, index) => (
              <li key={`${issue.code}-${index}`} className={cn(issue.severity === "blocking" ? "text-status-rejected" : "text-muted")}>
                {issue.message}
              </li>
            ))}
          </ul>
        )}
        <div className="flex flex-col gap-1">
          <label htmlFor={noteId} className="text-sm font-medium">{T.noteLabel}</label>
          <Textarea id={noteId} rows={2} placeholder={T.notePlaceholder} value={note} onChange={(event) => setNote(event.target.value)} />
        </div>
        {blocked && <p className="text-sm text-status-rejected">{T.saveBlocked}</p>}
        <Button type="button" className="self-start" disabled={blocked || saving} onClick={save}>
          {saving ? T.saving : T.save}
        </Button>
        {error !== null && <p role="alert" className="text-sm text-status-rejected">{error}</p>}
      </CardContent>
    </Card>
  );
}
