"use client";

import { formatCurrency } from "@/shared/format";
import { saleShortId } from "@/shared/sales";
import { Button } from "@/ui";
import type { FinishedSale } from "../hooks/useSaleRecording";
import { POS_TEXTS } from "../texts";

export interface RecordedSaleBannerProps {
  sale: FinishedSale;
  onShow: () => void;
  onDismiss: () => void;
}

// After a restart: the last sale is on record though its receipt never showed. It is told and its
// receipt offered; nothing here rings it again.
export function RecordedSaleBanner({ sale, onShow, onDismiss }: RecordedSaleBannerProps) {
  return (
    <div role="status" className="flex flex-wrap items-center justify-between gap-3 rounded-[var(--radius)] border border-status-authorized/30 bg-status-authorized-bg px-4 py-2 text-sm">
      <div className="space-y-1">
        <p className="font-medium">{POS_TEXTS.recordedSaleTold(saleShortId(sale.result.sale.id), formatCurrency(sale.result.sale.total ?? sale.total))}</p>
        <p className="text-xs">{POS_TEXTS.recordedSaleHint}</p>
      </div>
      <div className="flex gap-2">
        <Button size="sm" onClick={onShow}>
          {POS_TEXTS.seeReceipt}
        </Button>
        <Button size="sm" variant="secondary" onClick={onDismiss}>
          {POS_TEXTS.dismiss}
        </Button>
      </div>
    </div>
  );
}
