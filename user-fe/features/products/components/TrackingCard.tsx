"use client";

import { useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import type { Product } from "@/shared/records";
import { Button, Card, CardContent, CardHeader, CardTitle, ConfirmDialog } from "@/ui";
import { productItemsApi, productsApi } from "../api";
import { FORM_TEXTS, TRACKING_ACTION_TEXTS, TRACKING_TEXTS } from "../form-texts";
import { trackingActions, trackingDialogMessage, type TrackingActionKind } from "../tracking-rules";

export type TrackingOutcome =
  // Conversions answer nothing: the page reloads the product and opens the matching tab.
  | { reload: true; tab: "units" | "data" }
  // Switching the count on or off answers the updated product.
  | { reload: false; product: Product };

async function runAction(kind: TrackingActionKind, product: Product): Promise<TrackingOutcome> {
  switch (kind) {
    case "toSerialized":
      await productItemsApi.convertToSerialized(product.id);
      return { reload: true, tab: "units" };
    case "toAggregate":
      await productItemsApi.convertToAggregate(product.id);
      return { reload: true, tab: "data" };
    case "toNone":
      return { reload: false, product: await productsApi.updateProduct(product.id, { trackingType: "none" }) };
    case "startTracking":
      return { reload: false, product: await productsApi.updateProduct(product.id, { trackingType: "aggregate" }) };
  }
}

export function TrackingCard({ product, onChanged }: { product: Product; onChanged: (outcome: TrackingOutcome) => Promise<void> | void }) {
  const [open, setOpen] = useState<TrackingActionKind | null>(null);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const mode = TRACKING_TEXTS[product.trackingType];

  const confirm = async (kind: TrackingActionKind) => {
    setBusy(true);
    setError(null);
    try {
      const outcome = await runAction(kind, product);
      setOpen(null);
      await onChanged(outcome);
    } catch (failure) {
      setError(apiErrorMessage(failure, TRACKING_ACTION_TEXTS[kind].failed));
    } finally {
      setBusy(false);
    }
  };

  return (
    <Card>
      <CardHeader>
        <CardTitle>{FORM_TEXTS.trackingCard}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-3">
        <div>
          <p className="text-sm font-medium" data-testid="tracking-mode">
            {mode.title}
          </p>
          <p className="text-xs text-muted">{mode.pageHint}</p>
        </div>
        <div className="flex flex-wrap gap-2">
          {trackingActions(product).map((action) => {
            const texts = TRACKING_ACTION_TEXTS[action.kind];
            const tip = action.kind === "toNone" && action.disabled ? TRACKING_ACTION_TEXTS.toNone.disabledTip : undefined;
            return (
              <span key={action.kind} title={tip}>
                <Button
                  variant="secondary"
                  size="sm"
                  disabled={action.disabled}
                  onClick={() => {
                    setError(null);
                    setOpen(action.kind);
                  }}
                >
                  {texts.button}
                </Button>
              </span>
            );
          })}
        </div>
      </CardContent>
      {open && (
        <ConfirmDialog
          open
          title={TRACKING_ACTION_TEXTS[open].title}
          message={trackingDialogMessage(open, product)}
          confirmLabel={TRACKING_ACTION_TEXTS[open].confirm}
          variant={open === "toAggregate" ? "destructive" : "default"}
          loading={busy}
          error={error ?? undefined}
          onConfirm={() => void confirm(open)}
          onClose={() => !busy && setOpen(null)}
        />
      )}
    </Card>
  );
}
