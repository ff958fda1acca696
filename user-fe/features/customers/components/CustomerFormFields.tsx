"use client";

import { Building2, User } from "lucide-react";
import type { FieldErrors, UseFormRegister } from "react-hook-form";
import { PARTY_NAME_MAX, type CustomerType } from "@/shared/records";
import { cn } from "@/shared/format";
import { Card, CardContent, CardDescription, CardHeader, CardTitle, FormField } from "@/ui";
import type { CustomerFormValues } from "../rules";
import { BRAZILIAN_STATES, CUSTOMER_TEXTS as T } from "../texts";

export interface CustomerFormFieldsProps {
  register: UseFormRegister<CustomerFormValues>;
  errors: FieldErrors<CustomerFormValues>;
  type: CustomerType;
  onTypeChange: (type: CustomerType) => void;
}

const STATE_OPTIONS = BRAZILIAN_STATES.map((state) => ({ value: state, label: state }));

const TYPE_BUTTONS = [
  { type: "PF", label: T.chipPF, sub: T.pfSub, Icon: User },
  { type: "PJ", label: T.chipPJ, sub: T.pjSub, Icon: Building2 },
] as const;

export function CustomerFormFields({ register, errors, type, onTypeChange }: CustomerFormFieldsProps) {
  const isPF = type === "PF";
  return (
    <div className="space-y-4">
      <Card>
        <CardHeader>
          <CardTitle>{T.typeCard}</CardTitle>
        </CardHeader>
        <CardContent className="grid grid-cols-2 gap-3">
          {TYPE_BUTTONS.map(({ type: option, label, sub, Icon }) => (
            <button
              key={option}
              type="button"
              aria-pressed={type === option}
              onClick={() => onTypeChange(option)}
              className={cn(
                "flex items-center gap-3 rounded-md border p-3 text-left",
                type === option ? "border-primary bg-primary-soft text-primary-soft-fg" : "border-border hover:bg-surface-2",
              )}
            >
              <Icon className="size-5" />
              <span>
                <span className="block text-sm font-medium">{label}</span>
                <span className="block text-xs text-muted-fg">{sub}</span>
              </span>
            </button>
          ))}
        </CardContent>
      </Card>

      <Card>
        <CardHeader>
          <CardTitle>{T.idCard}</CardTitle>
        </CardHeader>
        <CardContent className="grid gap-4 sm:grid-cols-2">
          <FormField
            field={{ name: "name", label: isPF ? T.namePF : T.namePJ, placeholder: isPF ? T.namePF : T.namePJPlaceholder, idPrefix: "customer", maxLength: PARTY_NAME_MAX }}
            registration={register("name")}
            error={errors.name}
          />
          <FormField
            field={{ name: "phone", label: T.phone, type: "phone", placeholder: T.phonePlaceholder, idPrefix: "customer" }}
            registration={register("phone")}
            error={errors.phone}
          />
          <FormField
            field={{
              name: "document",
              label: isPF ? T.cpfLabel : T.cnpjLabel,
              type: isPF ? "cpf" : "cnpj",
              placeholder: isPF ? T.cpfPlaceholder : T.cnpjPlaceholder,
              idPrefix: "customer",
            }}
            registration={register("document")}
            error={errors.document}
          />
          <FormField
            field={{ name: "email", label: T.email, type: "email", placeholder: T.emailPlaceholder, idPrefix: "customer" }}
            registration={register("email")}
            error={errors.email}
          />
        </CardContent>
      </Card>

      <Card>
        <CardHeader>
          <CardTitle>{T.addressCard}</CardTitle>
          <CardDescription>{T.addressNote}</CardDescription>
        </CardHeader>
        <CardContent className="grid gap-4 sm:grid-cols-2">
          <FormField field={{ name: "zipCode", label: T.zipCode, placeholder: T.zipCodePlaceholder, idPrefix: "address" }} registration={register("address.zipCode")} />
          <FormField field={{ name: "street", label: T.street, placeholder: T.streetPlaceholder, idPrefix: "address" }} registration={register("address.street")} />
          <FormField field={{ name: "number", label: T.number, placeholder: T.numberPlaceholder, idPrefix: "address" }} registration={register("address.number")} />
          <FormField
            field={{ name: "complement", label: T.complement, placeholder: T.complementPlaceholder, idPrefix: "address" }}
            registration={register("address.complement")}
          />
          <FormField field={{ name: "neighborhood", label: T.neighborhood, idPrefix: "address" }} registration={register("address.neighborhood")} />
          <FormField field={{ name: "city", label: T.city, idPrefix: "address" }} registration={register("address.city")} />
          <FormField
            field={{ name: "state", label: T.state, type: "select", placeholder: T.statePlaceholder, options: STATE_OPTIONS, idPrefix: "address" }}
            registration={register("address.state")}
          />
        </CardContent>
      </Card>
    </div>
  );
}
