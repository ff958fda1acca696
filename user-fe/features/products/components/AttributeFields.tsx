"use client";

import type { ProductAttribute } from "@/shared/records";
import { cn } from "@/shared/format";
import { Checkbox, Input, Label, QuantityTextInput } from "@/ui";
import { NUMBER_ATTRIBUTE_RULES, type AttributeValueMap } from "../attribute-values";
import { PRODUCT_TEXTS } from "../texts";

export interface AttributeFieldsProps {
  attributes: readonly ProductAttribute[];
  values: AttributeValueMap;
  onChange: (attributeId: string, value: string) => void;
  size?: "default" | "sm";
  disabled?: boolean;
  idPrefix?: string;
}

export function AttributeFields({ attributes, values, onChange, size = "default", disabled = false, idPrefix = "attr" }: AttributeFieldsProps) {
  const small = size === "sm";
  return (
    <div className={cn("grid gap-3", small ? "sm:grid-cols-2" : "sm:grid-cols-2 gap-4")}>
      {attributes.map((attribute) => {
        const fieldId = `${idPrefix}-${attribute.id}`;
        const value = values[attribute.id] ?? "";
        return (
          <div key={attribute.id} className="space-y-1.5">
            <Label htmlFor={fieldId} className={cn(small && "text-xs")}>
              {attribute.name}
              {attribute.required && <span className="ml-0.5 text-status-rejected">*</span>}
            </Label>
            {attribute.type === "boolean" ? (
              <Checkbox
                id={fieldId}
                label={PRODUCT_TEXTS.yes}
                checked={value === "true"}
                disabled={disabled}
                onChange={(event) => onChange(attribute.id, event.target.checked ? "true" : "false")}
              />
            ) : attribute.type === "number" ? (
              <QuantityTextInput
                id={fieldId}
                {...NUMBER_ATTRIBUTE_RULES}
                placeholder="0"
                value={value}
                disabled={disabled}
                className={cn(small && "h-8 text-xs")}
                onValueChange={(text) => onChange(attribute.id, text)}
              />
            ) : (
              <Input id={fieldId} type="text" value={value} disabled={disabled} className={cn(small && "h-8 text-xs")} onChange={(event) => onChange(attribute.id, event.target.value)} />
            )}
          </div>
        );
      })}
    </div>
  );
}
