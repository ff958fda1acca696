"use client";

import type { Product } from "@/shared/records";
import { Card, CardContent, CardHeader, CardTitle, FormField } from "@/ui";
import { FORM_TEXTS as T } from "../form-texts";
import { tracksStock } from "../rules";
import { marginLine } from "../tracking-rules";
import { controlOf, type ProductFormCardProps } from "./form-context";

export interface PriceCardProps extends ProductFormCardProps {
  showsCost: boolean;
  // The product page's saved record: its tracking decides the stock fields, its figures the margin.
  saved?: Product;
}

export function PriceCard({ form, mode, idPrefix, showsCost, saved }: PriceCardProps) {
  const { register, formState, watch } = form;
  const errors = formState.errors;
  const type = watch("type");
  const service = type === "service";
  const onRequest = service && watch("priceOnRequest");
  const tracked = saved ? tracksStock(saved) : !service && watch("trackingType") !== "none";
  const title = service ? T.priceCardService : tracked ? T.priceCardTracked : T.priceCardUntracked;
  const unitSuffix = mode === "edit" ? watch("unit") : undefined;

  return (
    <Card>
      <CardHeader>
        <CardTitle>{title}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-4">
        {service && (
          <div className="space-y-1">
            <FormField
              field={{ name: "priceOnRequest", label: T.priceOnRequest, idPrefix, type: "checkbox" }}
              registration={register("priceOnRequest")}
            />
            <p className="text-xs text-muted">{mode === "edit" ? T.priceOnRequestNoteEdit : T.priceOnRequestNoteNew}</p>
          </div>
        )}
        <div className="grid gap-4 sm:grid-cols-2">
          {showsCost && (
            <FormField
              field={{ name: "cost", label: T.cost, idPrefix, type: "money", prefix: T.moneyPrefix, placeholder: T.moneyPlaceholder }}
              registration={register("cost")}
              control={controlOf(form)}
              error={errors.cost}
            />
          )}
          {!onRequest && (
            <FormField
              field={{
                name: "price",
                label: service ? T.priceService : T.priceProduct,
                idPrefix,
                type: "money",
                prefix: T.moneyPrefix,
                placeholder: T.moneyPlaceholder,
              }}
              registration={register("price")}
              control={controlOf(form)}
              error={errors.price}
            />
          )}
          {tracked && (
            <>
              <FormField
                field={{
                  name: "stock",
                  label: mode === "edit" ? T.currentStock : T.initialStock,
                  idPrefix,
                  type: "quantity",
                  placeholder: T.zeroPlaceholder,
                  suffix: unitSuffix,
                }}
                registration={register("stock")}
                control={controlOf(form)}
                error={errors.stock}
              />
              <FormField
                field={{
                  name: "minStock",
                  label: T.minStock,
                  idPrefix,
                  type: "quantity",
                  placeholder: T.zeroPlaceholder,
                  hint: T.minStockHint,
                  suffix: unitSuffix,
                }}
                registration={register("minStock")}
                control={controlOf(form)}
                error={errors.minStock}
              />
            </>
          )}
        </div>
        {mode === "edit" && showsCost && saved && <MarginNote product={saved} />}
      </CardContent>
    </Card>
  );
}

function MarginNote({ product }: { product: Product }) {
  const { margin, profit } = marginLine(product);
  return (
    <p className="text-sm text-muted" data-testid="margin-line">
      {T.marginLabel} <strong>{margin}</strong> {T.profitLabel} <strong>{profit}</strong> {T.perUnit}
    </p>
  );
}
