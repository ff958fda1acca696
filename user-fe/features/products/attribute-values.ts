import { readTypedQuantity, type QuantityRules } from "@/shared/format";
import type { AttributeValue, ProductAttribute } from "@/shared/records";
import { PRODUCT_TEXTS } from "./texts";

/**
 * A "Número" property is read like every typed quantity: "3,250" is three and a quarter, never
 * 3250, and a text the reader refuses is refused, never reshaped. The typed text is what is kept.
 */
export const NUMBER_ATTRIBUTE_RULES: QuantityRules = { min: 0 };

export type AttributeValueMap = Record<string, string>;

function isPresent(text: string | undefined): text is string {
  return text !== undefined && text !== "";
}

export function attributeValuesToMap(values: readonly { attributeId: string; value: string | null }[]): AttributeValueMap {
  return Object.fromEntries(values.map((entry) => [entry.attributeId, entry.value ?? ""]));
}

// A required yes/no property always has an answer: its box left unticked says "no". An optional
// one left untouched stays unanswered, as a text or number property left empty.
function answerOf(attribute: ProductAttribute, map: AttributeValueMap): string | undefined {
  const value = map[attribute.id];
  if (isPresent(value)) return value;
  return attribute.type === "boolean" && attribute.required ? "false" : undefined;
}

export function mapToAttributeValues(attributes: readonly ProductAttribute[], map: AttributeValueMap): AttributeValue[] {
  return attributes.flatMap((attribute) => {
    const value = answerOf(attribute, map);
    return isPresent(value) ? [{ attributeId: attribute.id, value }] : [];
  });
}

export function missingRequiredAttributes(attributes: readonly ProductAttribute[], map: AttributeValueMap): string | null {
  const missing = attributes.filter((attribute) => attribute.required && !isPresent(answerOf(attribute, map)));
  return missing.length === 0 ? null : PRODUCT_TEXTS.requiredFieldsPrefix + missing.map((attribute) => attribute.name).join(", ");
}


/** The first number property whose text the reader refuses, as "<name>: <why>", or null. */
function refusedNumberAttribute(attributes: readonly ProductAttribute[], map: AttributeValueMap): string | null {
  for (const attribute of attributes) {
    if (attribute.type !== "number") continue;
    const typed = readTypedQuantity(map[attribute.id] ?? "", NUMBER_ATTRIBUTE_RULES);
    if (typed.kind === "refused") return `${attribute.name}: ${typed.problem}`;
  }
  return null;
}

/** Why the properties cannot be saved as they are (a required one missing, a number refused), or null. */
export function attributeValuesProblem(attributes: readonly ProductAttribute[], map: AttributeValueMap): string | null {
  return missingRequiredAttributes(attributes, map) ?? refusedNumberAttribute(attributes, map);
}
