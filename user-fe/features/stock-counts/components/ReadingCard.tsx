"use client";

import type { FormEvent, RefObject } from "react";
import { formatDateTime } from "@/shared/format";
import { Button, Card, CardContent, Input, Label, LoadErrorAlert, QuantityInput } from "@/ui";
import type { StockCount } from "../api";
import { MIN_READ_QUANTITY } from "../rules";
import { STOCK_COUNT_TEXTS as T } from "../texts";

export interface ReadingCardProps {
  count: StockCount;
  codeRef: RefObject<HTMLInputElement | null>;
  code: string;
  quantity: number;
  appliedMovements: number | null;
  readError: string | null;
  onCodeChange: (code: string) => void;
  onQuantityChange: (quantity: number) => void;
  onSubmit: (event: FormEvent) => void;
  onCodeBlur: (next: Element | null) => void;
}

export function ReadingCard({ count, codeRef, code, quantity, appliedMovements, readError, onCodeChange, onQuantityChange, onSubmit, onCodeBlur }: ReadingCardProps) {
  const after = appliedMovements !== null ? " " + appliedMovements + T.adjustmentsSuffix : "";
  return (
    <Card>
      <CardContent className="space-y-3">
        {count.status === "open" ? (
          <form className="flex flex-wrap items-end gap-3" onSubmit={onSubmit}>
            <div className="min-w-64 flex-1 space-y-1">
              <Label htmlFor="count-code">{T.code}</Label>
              <Input
                id="count-code"
                ref={codeRef}
                autoFocus
                autoComplete="off"
                className="font-mono"
                placeholder={T.codePlaceholder}
                value={code}
                onChange={(event) => onCodeChange(event.target.value)}
                onBlur={(event) => onCodeBlur(event.relatedTarget as Element | null)}
              />
            </div>
            <div className="w-32 space-y-1">
              <Label htmlFor="count-quantity">{T.quantity}</Label>
              <QuantityInput id="count-quantity" min={MIN_READ_QUANTITY} value={quantity} onValueChange={(next) => onQuantityChange(next ?? Number.NaN)} />
            </div>
            <Button type="submit">{T.register}</Button>
          </form>
        ) : (
          <p className="text-sm">
            {count.status === "applied" ? T.appliedAtPrefix + (count.appliedAt ? formatDateTime(count.appliedAt) : "") + "." : T.cancelledNote}
            {after}
          </p>
        )}
        {readError && <LoadErrorAlert message={readError} />}
      </CardContent>
    </Card>
  );
}
