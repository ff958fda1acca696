"use client";

import { zodResolver } from "@hookform/resolvers/zod";
import type { ReactNode } from "react";
import { useForm, type DefaultValues, type FieldValues, type UseFormReturn } from "react-hook-form";
import type { z } from "zod";
import { cn } from "@/shared/format";
import { Button } from "./button";
import { FormField, type AnyControl, type FormFieldConfig } from "./form-field";
import { UI_TEXTS } from "./texts";

const GRID_COLUMNS = {
  1: "grid-cols-1",
  2: "grid-cols-1 sm:grid-cols-2",
  3: "grid-cols-1 sm:grid-cols-2 lg:grid-cols-3",
} as const;

export interface SchemaFormProps<Schema extends z.ZodType<FieldValues, FieldValues>> {
  schema: Schema;
  defaultValues?: DefaultValues<z.input<Schema>>;
  onSubmit: (values: z.output<Schema>) => void | Promise<void>;
  fields: readonly FormFieldConfig[];
  submitLabel?: string;
  columns?: 1 | 2 | 3;
  hideSubmit?: boolean;
  // Drawn between the fields and the button; a function receives the form (to watch a value).
  children?: ReactNode | ((form: UseFormReturn<z.input<Schema>, unknown, z.output<Schema>>) => ReactNode);
  className?: string;
  id?: string;
}

export function SchemaForm<Schema extends z.ZodType<FieldValues, FieldValues>>({
  schema,
  defaultValues,
  onSubmit,
  fields,
  submitLabel = UI_TEXTS.save,
  columns = 1,
  hideSubmit = false,
  children,
  className,
  id,
}: SchemaFormProps<Schema>) {
  const form = useForm<z.input<Schema>, unknown, z.output<Schema>>({
    // The resolver's overloads cannot see through a generic schema; its runtime is what matters.
    // eslint-disable-next-line @typescript-eslint/no-explicit-any
    resolver: zodResolver(schema as any) as any,
    defaultValues,
  });
  const { register, control, handleSubmit, formState } = form;
  const errors = formState.errors as Record<string, { message?: string } | undefined>;

  return (
    <form id={id} noValidate onSubmit={handleSubmit(onSubmit)} className={cn("flex flex-col gap-5", className)}>
      <div className={cn("grid gap-4", GRID_COLUMNS[columns])}>
        {fields.map((field) => (
          <FormField
            key={field.name}
            field={field}
            // eslint-disable-next-line @typescript-eslint/no-explicit-any
            registration={register(field.name as any)}
            error={errors[field.name]}
            control={control as unknown as AnyControl}
          />
        ))}
      </div>
      {typeof children === "function" ? children(form) : children}
      {!hideSubmit && (
        <div className="flex justify-end">
          <Button type="submit" disabled={formState.isSubmitting}>
            {formState.isSubmitting ? UI_TEXTS.saving : submitLabel}
          </Button>
        </div>
      )}
    </form>
  );
}
SchemaForm.displayName = "SchemaForm";
