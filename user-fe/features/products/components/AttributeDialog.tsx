"use client";

import { zodResolver } from "@hookform/resolvers/zod";
import { useId } from "react";
import { useForm } from "react-hook-form";
import { cn } from "@/shared/format";
import { CapturePoint, type ProductAttribute } from "@/shared/records";
import { Checkbox, Dialog, DialogBody, DialogHeader, FormDialogFooter, Input, Label, Select } from "@/ui";
import type { ProductAttributeBody } from "../api";
import { attributeBody, attributeFormDefaults, attributeFormSchema, type AttributeFormValues } from "../catalogue-admin-rules";
import { ATTRIBUTE_TEXTS as T } from "../catalogue-admin-texts";
import { useCategoryNames } from "../hooks/useCategoryNames";

const TYPE_OPTIONS = [
  { value: "text", label: T.typeText },
  { value: "number", label: T.typeNumber },
  { value: "boolean", label: T.typeBooleanOption },
];
const SCOPE_OPTIONS = [
  { value: "global", label: T.scopeGlobalOption },
  { value: "category", label: T.scopeCategoryOption },
];
const CAPTURE_CARDS = [
  { value: CapturePoint.PRODUCT_DEFINITION, title: T.captureProductTitle, hint: T.captureProductHint },
  { value: CapturePoint.INVENTORY_ENTRY, title: T.captureEntryTitle, hint: T.captureEntryHint },
];

export interface AttributeDialogProps {
  // Absent: a new property.
  attribute?: ProductAttribute;
  error: string | null;
  onSave: (body: ProductAttributeBody) => Promise<void>;
  onClose: () => void;
}

function FieldError({ message }: { message?: string }) {
  return message ? <p className="text-sm text-status-rejected">{message}</p> : null;
}

// Mounted only while open, so each opening starts from the record (or the defaults).
export function AttributeDialog({ attribute, error, onSave, onClose }: AttributeDialogProps) {
  const id = useId();
  const categoryNames = useCategoryNames();
  const form = useForm<AttributeFormValues>({ resolver: zodResolver(attributeFormSchema), defaultValues: attributeFormDefaults(attribute) });
  const { errors, isSubmitting } = form.formState;
  const scope = form.watch("scope");
  const capturePoint = form.watch("capturePoint");
  const submit = form.handleSubmit((values) => onSave(attributeBody(values)));
  const categoryName = form.watch("categoryName");
  // The record's category stays choosable even when the names arrive later or no longer list it.
  const categoryOptions = [...new Set(categoryName ? [...categoryNames, categoryName] : categoryNames)].map((name) => ({ value: name, label: name }));

  return (
    <Dialog open onClose={onClose}>
      <DialogHeader title={attribute ? T.editAttribute : T.newAttribute} onClose={onClose} />
      <form onSubmit={submit} noValidate>
        <DialogBody className="space-y-4">
          <div className="space-y-1.5">
            <Label htmlFor={`${id}-name`}>{T.name}</Label>
            <Input id={`${id}-name`} placeholder={T.namePlaceholder} aria-invalid={errors.name ? true : undefined} {...form.register("name")} />
            <FieldError message={errors.name?.message} />
          </div>
          <div className="space-y-1.5">
            <Label htmlFor={`${id}-type`}>{T.fieldType}</Label>
            <Select id={`${id}-type`} options={TYPE_OPTIONS} {...form.register("type")} />
          </div>
          <div className="space-y-1.5">
            <Label htmlFor={`${id}-scope`}>{T.scope}</Label>
            <Select id={`${id}-scope`} options={SCOPE_OPTIONS} {...form.register("scope")} />
          </div>
          {scope === "category" && (
            <div className="space-y-1.5">
              <Label htmlFor={`${id}-category`}>{T.category}</Label>
              <Select
                id={`${id}-category`}
                options={categoryOptions}
                placeholder={T.categoryPlaceholder}
                aria-invalid={errors.categoryName ? true : undefined}
                value={categoryName}
                onChange={(event) => form.setValue("categoryName", event.target.value, { shouldValidate: form.formState.isSubmitted })}
              />
              <FieldError message={errors.categoryName?.message} />
            </div>
          )}
          <Checkbox id={`${id}-required`} label={T.requiredCheckbox} {...form.register("required")} />
          <fieldset className="space-y-2">
            <legend className="text-sm font-medium">{T.captureMoment}</legend>
            {CAPTURE_CARDS.map((card) => (
              <label
                key={card.value}
                className={cn(
                  "flex cursor-pointer items-start gap-3 rounded-[var(--radius-sm)] border p-3",
                  capturePoint === card.value ? "border-primary bg-primary-soft" : "border-border",
                )}
              >
                <input type="radio" value={card.value} className="mt-1 accent-[var(--primary)]" {...form.register("capturePoint")} />
                <span>
                  <span className="block text-sm font-medium">{card.title}</span>
                  <span className="block text-xs text-muted-fg">{card.hint}</span>
                </span>
              </label>
            ))}
          </fieldset>
        </DialogBody>
        <FormDialogFooter error={error} editing={attribute !== undefined} submitting={isSubmitting} texts={T} onCancel={onClose} />
      </form>
    </Dialog>
  );
}
