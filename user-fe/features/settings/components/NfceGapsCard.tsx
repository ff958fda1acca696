"use client";

import Link from "next/link";
import { Fragment, useCallback, useEffect, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { formatDateTime } from "@/shared/format";
import { routes } from "@/shared/routes";
import { formatNfceSeries } from "@/shared/sales";
import { Button, Card, CardContent, CardHeader, CardTitle, InfoTip } from "@/ui";
import type { NfceGaps, NfceInutilization } from "../api";
import { formatRange, gapLabel, saleStatusLabel } from "../fiscal-rules";
import { GAPS_TEXTS as T } from "../fiscal-texts";
import { nfceGapsApi } from "../nfce-gaps-api";
import { InutilizeDialog } from "./InutilizeDialog";

type Gap = NfceGaps["gaps"][number];

function requestLine(request: NfceInutilization): string {
  const outcome = request.statusCode === "102" ? T.inutilized + (request.protocol ?? "") : (request.statusMessage ?? T.noAnswer);
  return `Série ${formatNfceSeries(request.series)}, nº ${formatRange({ from: request.numberFrom, to: request.numberTo })} em ${formatDateTime(request.createdAt)}: ${outcome}`;
}

// NFC-e numbers reserved but never authorised, with their inutilisation at SEFAZ.
export function NfceGapsCard({ editable }: { editable: boolean }) {
  const [gaps, setGaps] = useState<NfceGaps | null>(null);
  const [requests, setRequests] = useState<NfceInutilization[]>([]);
  const [error, setError] = useState<string | null>(null);
  const [open, setOpen] = useState<Gap | null>(null);

  const load = useCallback(() => {
    Promise.all([nfceGapsApi.getGaps(), nfceGapsApi.listInutilizations()]).then(
      ([gapsAnswer, requestsAnswer]) => {
        setGaps(gapsAnswer);
        setRequests(requestsAnswer);
        setError(null);
      },
      (failure: unknown) => setError(apiErrorMessage(failure, T.loadFailed)),
    );
  }, []);
  useEffect(() => {
    const timer = setTimeout(load, 0);
    return () => clearTimeout(timer);
  }, [load]);

  return (
    <Card>
      <CardHeader className="flex-row items-center gap-2">
        <CardTitle>{T.title}</CardTitle>
        <InfoTip label={T.tipLabel}>{T.tip}</InfoTip>
      </CardHeader>
      <CardContent className="space-y-3 text-sm">
        {error !== null && (
          <p role="alert" className="text-status-rejected">
            {error}
          </p>
        )}
        {gaps === null && error === null && <p className="text-muted">{T.loading}</p>}
        {gaps !== null && (
          <>
            <p className="text-muted">{T.summary(formatNfceSeries(gaps.series), gaps.environment === 1, gaps.nextNumber - 1)}</p>
            {gaps.gaps.length === 0 ? (
              <p>{T.none}</p>
            ) : (
              <ul className="divide-y divide-border">
                {gaps.gaps.map((gap) => (
                  <li key={gap.from} className="flex items-start justify-between gap-3 py-2">
                    <div>
                      <p className="font-medium">{gapLabel(gap)}</p>
                      {gap.sales.length > 0 && (
                        <p className="text-xs text-muted">
                          {gap.sales.map((sale, index) => (
                            <Fragment key={sale.id}>
                              {index > 0 && ", "}
                              <Link href={routes.sales.detail(sale.id)} className="underline">{`nº ${sale.number}: ${saleStatusLabel(sale.status)}`}</Link>
                            </Fragment>
                          ))}
                        </p>
                      )}
                    </div>
                    {editable && (
                      <Button size="sm" variant="secondary" onClick={() => setOpen(gap)}>
                        {T.inutilize}
                      </Button>
                    )}
                  </li>
                ))}
              </ul>
            )}
            {gaps.truncated && <p className="text-xs text-muted">{T.truncated}</p>}
          </>
        )}
        {requests.length > 0 && (
          <div className="space-y-1">
            <h3 className="font-semibold">{T.requests}</h3>
            <ul className="space-y-0.5 text-xs">
              {requests.map((request) => (
                <li key={request.id}>{requestLine(request)}</li>
              ))}
            </ul>
          </div>
        )}
      </CardContent>
      {gaps !== null && <InutilizeDialog series={gaps.series} gap={open} onClose={() => setOpen(null)} onAnswered={load} />}
    </Card>
  );
}
