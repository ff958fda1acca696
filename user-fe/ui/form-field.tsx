"use client";

import type { ReactNode } from "react";
import { Controller, type Control, type FieldValues, type UseFormRegisterReturn } from "react-hook-form";
import { cn } from "@/shared/format";
import { Checkbox } from "./checkbox";
import { Input } from "./input";
import { Label } from "./label";
import { MaskedInput } from "./masked-input";
import { MoneyInput } from "./money-input";
import { PasswordInput } from "./password-input";
import { QuantityInput } from "./quantity-input";
import { Select, type SelectOption } from "./select";
import { Textarea } from "./textarea";
import { UI_TEXTS } from "./texts";

type FormFieldType =
  | "text"
  | "email"
  | "tel"
  | "date"
  | "time"
  | "datetime-local"
  | "url"
  | "search"
  | "number"
  | "password"
  | "select"
  | "textarea"
  | "checkbox"
  | "cpf"
  | "cnpj"
  | "phone"
  | "money"
  | "quantity"
  | "integer";

export interface FormFieldConfig {
  name: string;
  label: string;
  type?: FormFieldType;
  placeholder?: string;
  hint?: ReactNode;
  disabled?: boolean;
  options?: readonly SelectOption[];
  prefix?: ReactNode;
  suffix?: ReactNode;
  idPrefix?: string;
  /** Most characters a text field takes (the input stops there). */
  maxLength?: number;
}

// Any form's control: the field reads and writes its own value only, whatever the form's shape.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
export type AnyControl = Control<any, any, any>;

type FieldErrorLike = string | { message?: string } | undefined;

export interface FormFieldProps {
  field: FormFieldConfig;
  registration: UseFormRegisterReturn;
  error?: FieldErrorLike;
  // Needed by money and quantity fields only: their value is a number, not the text of the element.
  control?: AnyControl;
  className?: string;
}

function fieldId(field: Pick<FormFieldConfig, "name" | "idPrefix">): string {
  return `${field.idPrefix ?? "field"}-${field.name}`;
}

function errorText(error: FieldErrorLike): string | undefined {
  if (error === undefined) return undefined;
  return typeof error === "string" ? error : error.message;
}

export function FormField({ field, registration, error, control, className }: FormFieldProps) {
  const id = fieldId(field);
  const message = errorText(error);
  const errorId = `${id}-error`;
  const hintId = `${id}-hint`;
  const errorLine = message ? (
    <p id={errorId} className="text-xs text-status-rejected">
      {message}
    </p>
  ) : null;

  if (field.type === "checkbox") {
    return (
      <div className={cn("flex flex-col gap-1", className)}>
        <Checkbox
          id={id}
          label={field.label}
          disabled={field.disabled}
          aria-invalid={message ? true : undefined}
          aria-describedby={message ? errorId : undefined}
          {...registration}
        />
        {errorLine}
      </div>
    );
  }

  const describedBy = message ? errorId : field.hint ? hintId : undefined;
  const common = {
    id,
    placeholder: field.placeholder,
    disabled: field.disabled,
    "aria-invalid": message ? true : undefined,
    "aria-describedby": describedBy,
    className: cn(field.prefix !== undefined && "rounded-l-none", field.suffix !== undefined && "rounded-r-none"),
  };

  return (
    <div className={cn("flex flex-col gap-1.5", className)}>
      <Label htmlFor={id}>{field.label}</Label>
      <div className="flex w-full items-stretch">
        {field.prefix !== undefined && <Affix side="left">{field.prefix}</Affix>}
        <FieldInput field={field} registration={registration} control={control} common={common} />
        {field.suffix !== undefined && <Affix side="right">{field.suffix}</Affix>}
      </div>
      {message ? errorLine : field.hint ? (
        <p id={hintId} className="text-xs text-muted">
          {field.hint}
        </p>
      ) : null}
    </div>
  );
}
FormField.displayName = "FormField";

function Affix({ side, children }: { side: "left" | "right"; children: ReactNode }) {
  return (
    <span
      className={cn(
        "flex shrink-0 items-center border border-border bg-surface-2 px-3 text-sm text-muted",
        side === "left" ? "rounded-l-[var(--radius-sm)] border-r-0" : "rounded-r-[var(--radius-sm)] border-l-0",
      )}
    >
      {children}
    </span>
  );
}

interface FieldInputProps {
  field: FormFieldConfig;
  registration: UseFormRegisterReturn;
  control?: AnyControl;
  common: {
    id: string;
    placeholder?: string;
    disabled?: boolean;
    "aria-invalid"?: boolean;
    "aria-describedby"?: string;
    className: string;
  };
}

function FieldInput({ field, registration, control, common }: FieldInputProps) {
  const type = field.type ?? "text";
  switch (type) {
    case "select":
      return <Select options={field.options ?? []} {...common} {...registration} />;
    case "textarea":
      return <Textarea {...common} {...registration} />;
    case "cpf":
    case "cnpj":
    case "phone":
      return <MaskedInput mask={type} {...common} {...registration} />;
    case "password":
      return <PasswordInput {...common} {...registration} />;
    case "number":
      // The typed text as it is, for the form's schema to read with the shared readers: a browser's
      // number input reads and cleans by rules of its own, which differ between engines ("1.000"
      // became 1, "1,5" became blank).
      return <Input type="text" inputMode="numeric" autoComplete="off" {...common} {...registration} />;
    case "money":
    case "quantity":
    case "integer":
      if (!control) throw new Error(UI_TEXTS.moneyFieldNeedsControl(field.name));
      return (
        <Controller
          control={control as Control<FieldValues>}
          name={field.name}
          render={({ field: bound }) => {
            const bind = { ...common, name: bound.name, ref: bound.ref, onValueChange: bound.onChange, onBlur: bound.onBlur };
            const value = typeof bound.value === "number" ? bound.value : undefined;
            // Quantities here are zero or more, read by the same reader as money; an untouched
            // field stays without a value.
            return type === "money" ? <MoneyInput {...bind} value={value} /> : <QuantityInput {...bind} value={value} min={0} integer={type === "integer"} />;
          }}
        />
      );
    default:
      return <Input type={type} maxLength={field.maxLength} {...common} {...registration} />;
  }
}
