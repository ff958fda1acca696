import { formatCurrency, fromCents, toCents } from "@/shared/format";
import type { Product } from "@/shared/records";
import { TRACKING_ACTION_TEXTS } from "./form-texts";
import { formatQuantity, knownCost } from "./rules";

export type TrackingActionKind = keyof typeof TRACKING_ACTION_TEXTS;

export interface TrackingAction {
  kind: TrackingActionKind;
  disabled: boolean;
}

type TrackedProduct = Pick<Product, "type" | "trackingType" | "stock">;

// The actions of the card "Rastreamento de estoque" for the product's current mode.
// Stopping the count is refused while any stock is left, fractions included (0.5 is not zero).
export function trackingActions(product: TrackedProduct): TrackingAction[] {
  if (product.type === "service") return [];
  switch (product.trackingType) {
    case "aggregate":
      return [
        { kind: "toSerialized", disabled: false },
        { kind: "toNone", disabled: product.stock !== 0 },
      ];
    case "serialized":
      return [{ kind: "toAggregate", disabled: false }];
    case "none":
      return [{ kind: "startTracking", disabled: false }];
  }
}

export function trackingDialogMessage(kind: TrackingActionKind, product: TrackedProduct): string {
  const texts = TRACKING_ACTION_TEXTS;
  switch (kind) {
    case "toSerialized":
      return product.stock > 0 ? texts.toSerialized.withStock(formatQuantity(product.stock)) : texts.toSerialized.withoutStock;
    case "toNone":
      return texts.toNone.message;
    case "toAggregate":
      return texts.toAggregate.message;
    case "startTracking":
      return texts.startTracking.message;
  }
}

const oneDecimal = new Intl.NumberFormat("pt-BR", { minimumFractionDigits: 1, maximumFractionDigits: 1 });

export interface MarginLine {
  margin: string;
  profit: string;
}

// From the saved record, not the form: the line shows what the product earns as it stands.
export function marginLine(product: Pick<Product, "price" | "cost">): MarginLine {
  const cost = knownCost(product) ?? 0;
  const profitCents = toCents(product.price) - toCents(cost);
  const margin = cost > 0 ? oneDecimal.format((profitCents / toCents(cost)) * 100) + "%" : "—";
  return { margin, profit: formatCurrency(fromCents(profitCents)) };
}
