"use client";

import { Card, CardContent, CardHeader, CardTitle, FormField } from "@/ui";
import { FORM_TEXTS as T } from "../form-texts";
import { controlOf, type ProductFormCardProps } from "./form-context";

export function WarrantyCard({ form, idPrefix }: ProductFormCardProps) {
  const { register, formState, watch } = form;
  const service = watch("type") === "service";
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.warrantyCard}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-3">
        <FormField
          field={{ name: "warrantyAvailable", label: service ? T.warrantyService : T.warrantyProduct, idPrefix, type: "checkbox" }}
          registration={register("warrantyAvailable")}
        />
        <p className="text-xs text-muted">{service ? T.warrantyServiceNote : T.warrantyProductNote}</p>
        {watch("warrantyAvailable") && (
          <FormField
            className="max-w-xs"
            field={{
              name: "warrantyMonths",
              label: T.warrantyMonths,
              idPrefix,
              type: "integer",
              suffix: T.warrantyMonthsSuffix,
              placeholder: T.warrantyMonthsPlaceholder,
            }}
            registration={register("warrantyMonths")}
            control={controlOf(form)}
            error={formState.errors.warrantyMonths}
          />
        )}
      </CardContent>
    </Card>
  );
}
