"use client";

import { useEffect, useId, useState, type FormEvent } from "react";
import { apiErrorMessage } from "@/shared/api";
import { formatCurrency, formatDateOnly, formatDocumentDigits, shopToday } from "@/shared/format";
import { Button, Card, CardContent, Input, MoneyInput, Select } from "@/ui";
import { addDays } from "@/shared/installments";
import { twoPartBillingApi } from "../api";
import type { BlingSaleRow } from "../records";
import { SEARCH_TEXTS as T } from "../texts";

export interface BlingSaleSearchProps {
  source: "pedido" | "proposta";
  onPick: (number: string) => void;
}

const SEARCH_DAYS = 60;

// Finds the number of an order or a proposal in Bling by customer, seller, value and period.
export function BlingSaleSearch({ source, onPick }: BlingSaleSearchProps) {
  const ids = useId();
  const [sellers, setSellers] = useState<{ id: number; name: string }[]>([]);
  const [q, setQ] = useState("");
  const [sellerId, setSellerId] = useState("");
  const [minTotal, setMinTotal] = useState(0);
  const [maxTotal, setMaxTotal] = useState(0);
  const [from, setFrom] = useState(() => addDays(shopToday(), -SEARCH_DAYS));
  const [to, setTo] = useState(() => shopToday());
  const [running, setRunning] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [found, setFound] = useState<{ rows: BlingSaleRow[]; truncated: boolean } | null>(null);
  const proposals = source === "proposta";

  useEffect(() => {
    let wanted = true;
    twoPartBillingApi.listBlingSellers().then(
      (list) => wanted && setSellers(list),
      () => wanted && setSellers([]),
    );
    return () => {
      wanted = false;
    };
  }, []);

  async function search(event: FormEvent) {
    event.preventDefault();
    // A total the field refused is said under it; searching without it would widen the search unseen.
    if (Number.isNaN(minTotal) || Number.isNaN(maxTotal)) return;
    setRunning(true);
    setError(null);
    try {
      setFound(
        await twoPartBillingApi.searchBlingSales({
          source,
          q: q.trim() || undefined,
          sellerId: sellerId === "" ? undefined : Number(sellerId),
          minTotal: minTotal > 0 ? minTotal : undefined,
          maxTotal: maxTotal > 0 ? maxTotal : undefined,
          from,
          to,
        }),
      );
    } catch (failure) {
      setFound(null);
      setError(apiErrorMessage(failure, T.failed));
    } finally {
      setRunning(false);
    }
  }

  return (
    <Card role="region" aria-label={T.region}>
      <CardContent className="flex flex-col gap-4">
        <form onSubmit={search} className="grid gap-3 sm:grid-cols-3" noValidate>
          <div className="flex flex-col gap-1 sm:col-span-2">
            <label htmlFor={`${ids}-q`} className="text-sm font-medium">{T.query}</label>
            <Input id={`${ids}-q`} autoComplete="off" value={q} onChange={(event) => setQ(event.target.value)} />
          </div>
          {sellers.length > 0 && (
            <div className="flex flex-col gap-1">
              <label htmlFor={`${ids}-seller`} className="text-sm font-medium">{T.seller}</label>
              <Select
                id={`${ids}-seller`}
                value={sellerId}
                onChange={(event) => setSellerId(event.target.value)}
                options={[{ value: "", label: T.allSellers }, ...sellers.map((seller) => ({ value: String(seller.id), label: seller.name }))]}
              />
            </div>
          )}
          <div className="flex flex-col gap-1">
            <label htmlFor={`${ids}-min`} className="text-sm font-medium">{T.minTotal}</label>
            <MoneyInput id={`${ids}-min`} placeholder={T.amountPlaceholder} value={minTotal} onValueChange={(next) => setMinTotal(next ?? 0)} />
          </div>
          <div className="flex flex-col gap-1">
            <label htmlFor={`${ids}-max`} className="text-sm font-medium">{T.maxTotal}</label>
            <MoneyInput id={`${ids}-max`} placeholder={T.amountPlaceholder} value={maxTotal} onValueChange={(next) => setMaxTotal(next ?? 0)} />
          </div>
          <div className="flex flex-col gap-1">
            <label htmlFor={`${ids}-from`} className="text-sm font-medium">{T.from}</label>
            <Input id={`${ids}-from`} type="date" value={from} onChange={(event) => setFrom(event.target.value)} />
          </div>
          <div className="flex flex-col gap-1">
            <label htmlFor={`${ids}-to`} className="text-sm font-medium">{T.to}</label>
            <Input id={`${ids}-to`} type="date" value={to} onChange={(event) => setTo(event.target.value)} />
          </div>
          <Button type="submit" className="self-end" disabled={running}>{running ? T.submitting : T.submit}</Button>
        </form>
        {error !== null && <p role="alert" className="text-sm text-status-rejected">{error}</p>}
        {found && found.rows.length === 0 && <p className="text-sm text-muted">{T.empty}</p>}
        {found && found.rows.length > 0 && (
          <table className="w-full text-sm">
            <thead className="text-muted">
              <tr>
                <th scope="col" className="text-left font-medium">{proposals ? T.columnProposal : T.columnOrder}</th>
                <th scope="col" className="text-left font-medium">{T.columnDate}</th>
                <th scope="col" className="text-left font-medium">{T.columnCustomer}</th>
                <th scope="col" className="text-right font-medium">{T.columnTotal}</th>
                {proposals && <th scope="col" className="text-left font-medium">{T.columnSituation}</th>}
                <th scope="col"><span className="sr-only">{T.calculate}</span></th>
              </tr>
            </thead>
            <tbody>
              {found.rows.map((row) => (
                <tr key={`${row.source}-${row.number}`} className="border-t border-border">
                  <td className="py-1">{row.number}</td>
                  <td>{formatDateOnly(row.date)}</td>
                  <td>
                    <div>{row.customerName ?? T.noName}</div>
                    {row.document && <div className="text-xs text-muted">{formatDocumentDigits(row.document.replace(/\D/g, ""))}</div>}
                  </td>
                  <td className="text-right">{formatCurrency(row.total)}</td>
                  {proposals && <td>{row.situation ?? ""}</td>}
                  <td className="text-right">
                    <Button type="button" size="sm" variant="outline" aria-label={proposals ? T.calculateProposal(row.number) : T.calculateOrder(row.number)} onClick={() => onPick(row.number)}>
                      {T.calculate}
                    </Button>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
        {found?.truncated && <p className="text-sm text-status-pending">{T.truncated}</p>}
      </CardContent>
    </Card>
  );
}
