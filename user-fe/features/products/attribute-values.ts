import type { AttributeValue, ProductAttribute } from "@/shared/records";
import { PRODUCT_TEXTS } from "./texts";

export type AttributeValueMap = Record<string, string>;

function isPresent(text: string | undefined): text is string {
  return text !== undefined && text !== "";
}

export function attributeValuesToMap(values: readonly { attributeId: string; value: string | null }[]): AttributeValueMap {
  return Object.fromEntries(values.map((entry) => [entry.attributeId, entry.value ?? ""]));
}

export function mapToAttributeValues(attributes: readonly ProductAttribute[], map: AttributeValueMap): AttributeValue[] {
  return attributes.flatMap((attribute) => {
    const value = map[attribute.id];
    return isPresent(value) ? [{ attributeId: attribute.id, value }] : [];
  });
}

// A yes/no property is filled once touched: unticked again it holds "false", which counts.
export function missingRequiredAttributes(attributes: readonly ProductAttribute[], map: AttributeValueMap): string | null {
  const missing = attributes.filter((attribute) => attribute.required && !isPresent(map[attribute.id]));
  return missing.length === 0 ? null : PRODUCT_TEXTS.requiredFieldsPrefix + missing.map((attribute) => attribute.name).join(", ");
}

export const attributeValueHelpers = { attributeValuesToMap, mapToAttributeValues, missingRequiredAttributes };
