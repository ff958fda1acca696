import { formatQuantity } from "@/features/products";
import { PAYMENT_METHOD_LABELS } from "@/shared/sales";
import { cn } from "@/shared/format";
import { Input, Label, MoneyTextInput } from "@/ui";
import { CONVERSION_COST_RULES, QUOTE_PAYMENT_METHODS } from "../rules";
import { QUOTE_DETAIL_TEXTS as T } from "../texts";
import type { ConversionState } from "../hooks/useQuoteActions";

export interface ConversionFormProps {
  conversion: ConversionState;
  canEmitNfce: boolean;
  // A user without view_cost is neither shown a cost nor asked one.
  showsCost: boolean;
}

// The message of the conversion's confirmation.
export function ConversionForm({ conversion, canEmitNfce, showsCost }: ConversionFormProps) {
  const { preview } = conversion;
  return (
    <div className="space-y-4 text-foreground">
      <p>{T.convertWarning}</p>
      {canEmitNfce && preview && !preview.canEmitNFCe && preview.hasServices && <p className="text-status-pending">{T.noNfceForLabour}</p>}
      {preview && preview.shortfalls.length > 0 && (
        <section className="space-y-3 rounded-md border border-border p-3">
          <h3 className="font-semibold">{T.shortfallTitle}</h3>
          {showsCost && <p className="text-muted-fg">{T.shortfallHelp}</p>}
          {preview.shortfalls.map((shortfall) => (
            <div key={shortfall.productId} className="flex items-center gap-3">
              <span className="min-w-0 flex-1">{shortfall.productName}</span>
              <span className="whitespace-nowrap text-muted-fg">{T.missingUnits(formatQuantity(shortfall.missing))}</span>
              {showsCost && (
                <span className="flex items-center gap-1">
                  <span aria-hidden="true">R$</span>
                  <MoneyTextInput
                    aria-label={`Custo por unidade de ${shortfall.productName}`}
                    {...CONVERSION_COST_RULES}
                    placeholder={T.costPlaceholder}
                    className="w-28"
                    value={conversion.costTexts[shortfall.productId] ?? ""}
                    onValueChange={(text) => conversion.setCostText(shortfall.productId, text)}
                  />
                </span>
              )}
            </div>
          ))}
          <div className="space-y-1">
            <Label htmlFor="conversion-supplier">{T.supplier}</Label>
            <Input id="conversion-supplier" value={conversion.supplierText} onChange={(event) => conversion.setSupplierText(event.target.value)} />
          </div>
        </section>
      )}
      <fieldset className="space-y-2">
        <legend className="font-medium">{T.howPaid}</legend>
        <div className="flex gap-2">
          {QUOTE_PAYMENT_METHODS.map((method) => (
            <button
              key={method}
              type="button"
              aria-pressed={conversion.method === method}
              onClick={() => conversion.setMethod(method)}
              className={cn(
                "rounded-md border px-3 py-1.5 text-sm font-medium",
                conversion.method === method ? "border-primary bg-primary-soft text-primary-soft-fg" : "border-border bg-surface text-muted-fg",
              )}
            >
              {PAYMENT_METHOD_LABELS[method]}
            </button>
          ))}
        </div>
      </fieldset>
    </div>
  );
}
