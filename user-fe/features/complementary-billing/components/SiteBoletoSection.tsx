"use client";

import { useId, useState } from "react";
import { BoletoStatus } from "@/features/billing";
import { apiErrorMessage } from "@/shared/api";
import { formatCurrency, formatDateOnly } from "@/shared/format";
import { Button, Input } from "@/ui";
import { twoPartBillingApi } from "../api";
import type { SiteBoletoPreview } from "../records";
import { keepSiteNumberCharacters, parseSiteBoletoNumbers } from "../rules";
import { CHARGE_TEXTS as T } from "../texts";

export interface SiteBoletoSectionProps {
  calculationId: string;
  customerName: string;
  // The numbers that may be pointed at the NF part, or null while they may not.
  onAttachable: (numbers: string[] | null) => void;
}

// Boletos issued on the Banco do Brasil site, checked at the bank before they are pointed at the
// NF part: every one found, all of the calculation's customer, none written off.
function attachableNumbers(numbers: readonly string[], preview: SiteBoletoPreview | null): string[] | null {
  if (preview === null || numbers.length === 0 || preview.boletos.length !== numbers.length) return null;
  const fit = preview.boletos.every((boleto) => boleto.samePayer && boleto.status !== BoletoStatus.CANCELLED);
  return fit ? [...numbers] : null;
}

export function SiteBoletoSection({ calculationId, customerName, onAttachable }: SiteBoletoSectionProps) {
  const id = useId();
  const [text, setText] = useState("");
  const [preview, setPreview] = useState<SiteBoletoPreview | null>(null);
  const [checking, setChecking] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const edit = (value: string) => {
    setText(keepSiteNumberCharacters(value));
    setPreview(null);
    onAttachable(null);
  };

  async function check() {
    setError(null);
    const numbers = parseSiteBoletoNumbers(text);
    if (numbers.length === 0) return setError(T.siteNoNumber);
    setChecking(true);
    try {
      const found = await twoPartBillingApi.previewSiteBoletos(calculationId, numbers);
      setPreview(found);
      onAttachable(attachableNumbers(numbers, found));
    } catch (failure) {
      setError(apiErrorMessage(failure, T.siteFailed));
    } finally {
      setChecking(false);
    }
  }

  return (
    <div className="flex flex-col gap-3">
      <div className="flex flex-col gap-1">
        <label htmlFor={id} className="text-sm font-medium">{T.siteNumber}</label>
        <div className="flex flex-wrap gap-2">
          <Input id={id} autoComplete="off" className="max-w-64" placeholder={T.sitePlaceholder} value={text} onChange={(event) => edit(event.target.value)} />
          <Button type="button" variant="secondary" disabled={checking} onClick={check}>{T.siteCheck}</Button>
        </div>
        <p className="text-xs text-muted">{T.siteHelp}</p>
      </div>
      {preview && (
        <ul aria-label={T.siteTotal} className="flex flex-col divide-y divide-border rounded-[var(--radius)] border border-border text-sm">
          {preview.boletos.map((boleto) => (
            <li key={boleto.nossoNumero} className="flex justify-between gap-3 p-2">
              <div>
                <p className="font-medium">{T.siteBoleto(boleto.number, boleto.dueDate === null ? null : formatDateOnly(boleto.dueDate))}</p>
                <p className={boleto.samePayer ? "text-muted" : "text-status-rejected"}>
                  {boleto.samePayer ? (boleto.payerName ?? "") : T.siteOtherPayer(boleto.payerName, customerName)}
                  {boleto.status === BoletoStatus.PAID ? T.sitePaid : boleto.status === BoletoStatus.CANCELLED ? T.siteCancelled : ""}
                </p>
              </div>
              <span>{formatCurrency(boleto.amount)}</span>
            </li>
          ))}
          <li className="flex justify-between gap-3 p-2 font-medium">
            <span>{T.siteTotal}</span>
            <span>{formatCurrency(preview.total)}</span>
          </li>
        </ul>
      )}
      {preview && preview.gap !== 0 && <p className="text-sm text-status-pending">{T.siteGap(preview.gap > 0, formatCurrency(preview.nfPart), formatCurrency(Math.abs(preview.gap)))}</p>}
      {error !== null && <p role="alert" className="text-sm text-status-rejected">{error}</p>}
    </div>
  );
}
