"use client";

import { useId, useRef, useState, type FormEvent } from "react";
import { apiErrorMessage } from "@/shared/api";
import { useToast } from "@/shared/store-context";
import { Button, Card, CardContent, Input, PercentInput, Select } from "@/ui";
import { twoPartBillingApi, type TwoPartRequestInput } from "../api";
import { sourceInfo, TWO_PART_SOURCES, type TwoPartSimulation, type TwoPartSource } from "../records";
import { percentGoesOnInvoice, readPercent } from "../rules";
import { CALCULATE_TEXTS as T } from "../texts";
import { BlingSaleSearch } from "./BlingSaleSearch";
import { SimulationResult } from "./SimulationResult";

export interface CalculateTabProps {
  onSaved: (calculationId: string) => void;
}

const SOURCE_OPTIONS = TWO_PART_SOURCES.map((info) => ({ value: info.value, label: info.choice }));

// The two parts of a Bling order or proposal, computed by the back-end from the number and the
// share that goes on the NF; kept, with a note, once nothing but a price divergence blocks it.
export function CalculateTab({ onSaved }: CalculateTabProps) {
  const ids = useId();
  const toast = useToast();
  const percentRef = useRef<HTMLInputElement>(null);
  const [source, setSource] = useState<TwoPartSource>("pedido");
  const [number, setNumber] = useState("");
  const [percent, setPercent] = useState("");
  const [running, setRunning] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [result, setResult] = useState<{ input: TwoPartRequestInput; simulation: TwoPartSimulation } | null>(null);
  const [searching, setSearching] = useState(false);
  const needsPercent = source !== "nota";

  const changeSource = (next: TwoPartSource) => {
    setSource(next);
    setResult(null);
    setError(null);
  };

  async function calculate(typedNumber: string) {
    setError(null);
    if (typedNumber.trim() === "") return setError(T.noNumber);
    const factor = readPercent(percent);
    if (needsPercent && factor === null) return setError(T.badPercent);
    const input: TwoPartRequestInput = needsPercent ? { source, number: typedNumber, factorPercent: factor! } : { source, number: typedNumber };
    setRunning(true);
    try {
      setResult({ input, simulation: await twoPartBillingApi.simulateTwoPart(input) });
    } catch (failure) {
      setResult(null);
      setError(apiErrorMessage(failure, T.blingFailed));
    } finally {
      setRunning(false);
    }
  }

  const submit = (event: FormEvent) => {
    event.preventDefault();
    void calculate(number);
  };

  // A row picked in the search is calculated at once, unless the share on the NF is still missing.
  const pick = (picked: string) => {
    setNumber(picked);
    if (needsPercent && readPercent(percent) === null) {
      percentRef.current?.focus();
      return;
    }
    void calculate(picked);
  };

  const saved = (calculationId: string) => {
    toast(T.saved);
    setResult(null);
    onSaved(calculationId);
  };

  return (
    <div className="flex flex-col gap-4">
      <Card>
        <CardContent>
          <form onSubmit={submit} className="flex flex-col gap-4" noValidate>
            <div className="grid gap-4 sm:grid-cols-3">
              <div className="flex flex-col gap-1">
                <label htmlFor={`${ids}-source`} className="text-sm font-medium">{T.sourceLabel}</label>
                <Select id={`${ids}-source`} options={SOURCE_OPTIONS} value={source} onChange={(event) => changeSource(event.target.value as TwoPartSource)} />
              </div>
              <div className="flex flex-col gap-1">
                <label htmlFor={`${ids}-number`} className="text-sm font-medium">{sourceInfo(source).numberLabel}</label>
                <Input id={`${ids}-number`} inputMode="numeric" autoComplete="off" value={number} onChange={(event) => setNumber(event.target.value.replace(/\D/g, ""))} />
              </div>
              {needsPercent ? (
                <div className="flex flex-col gap-1">
                  <label htmlFor={`${ids}-percent`} className="text-sm font-medium">{T.percentLabel}</label>
                  <PercentInput
                    id={`${ids}-percent`}
                    ref={percentRef}
                    placeholder={T.percentPlaceholder}
                    value={percent}
                    message={T.badPercent}
                    accepts={percentGoesOnInvoice}
                    onValueChange={setPercent}
                  />
                </div>
              ) : (
                <p className="self-end text-sm text-muted">{T.fromInvoice}</p>
              )}
            </div>
            {needsPercent && <p className="text-xs text-muted">{T.help}</p>}
            <div className="flex flex-wrap items-center gap-4">
              <Button type="submit" disabled={running}>{running ? T.submitting : T.submit}</Button>
              <Button type="button" variant="link" onClick={() => setSearching((open) => !open)}>
                {searching ? T.closeSearch : T.openSearch}
              </Button>
            </div>
            {error !== null && <p role="alert" className="text-sm text-status-rejected">{error}</p>}
          </form>
        </CardContent>
      </Card>
      {searching && <BlingSaleSearch source={source === "proposta" ? "proposta" : "pedido"} onPick={pick} />}
      {result && <SimulationResult input={result.input} simulation={result.simulation} onSaved={saved} />}
    </div>
  );
}
