"use client";

import { Card, CardContent, CardHeader, CardTitle, FormField } from "@/ui";
import { FORM_TEXTS as T, UNIT_OPTIONS } from "../form-texts";
import type { ProductFormCardProps } from "./form-context";

// "Informações básicas" on creation, "Identificação" on the product page (where the barcode joins it).
export function BasicInfoCard({ form, mode, idPrefix, categoryNames }: ProductFormCardProps & { categoryNames: readonly string[] }) {
  const { register, formState, watch } = form;
  const errors = formState.errors;
  const type = watch("type");
  const category = watch("category");
  const service = type === "service";
  const names = category !== "" && !categoryNames.includes(category) ? [category, ...categoryNames] : categoryNames;
  const units = UNIT_OPTIONS.filter((unit) => mode === "edit" || unit.onNewForm).map(({ value, label }) => ({ value, label }));
  const showsSku = mode === "edit" || !service;

  return (
    <Card>
      <CardHeader>
        <CardTitle>{mode === "edit" ? T.identificationCard : T.basicInfo}</CardTitle>
      </CardHeader>
      <CardContent className="grid gap-4 sm:grid-cols-2">
        <FormField
          className="sm:col-span-2"
          field={{ name: "name", label: T.name, idPrefix, placeholder: service ? T.namePlaceholderService : T.namePlaceholderProduct }}
          registration={register("name")}
          error={errors.name}
        />
        {showsSku && (
          <FormField field={{ name: "sku", label: T.sku, idPrefix, placeholder: T.skuPlaceholder }} registration={register("sku")} error={errors.sku} />
        )}
        <FormField
          field={{
            name: "category",
            label: T.category,
            idPrefix,
            type: "select",
            options: [{ value: "", label: T.categoryPlaceholder }, ...names.map((name) => ({ value: name, label: name }))],
          }}
          registration={register("category")}
          error={errors.category}
        />
        <FormField
          field={{ name: "unit", label: T.unit, idPrefix, type: "select", options: units }}
          registration={register("unit")}
          error={errors.unit}
        />
        {mode === "edit" && (
          <FormField field={{ name: "barcode", label: T.barcode, idPrefix }} registration={register("barcode")} error={errors.barcode} />
        )}
        <FormField
          className="sm:col-span-2"
          field={{ name: "description", label: T.description, idPrefix, type: "textarea" }}
          registration={register("description")}
          error={errors.description}
        />
      </CardContent>
    </Card>
  );
}
