import type { ProductAttribute, ProductItem } from "@/shared/records";

export interface UnitField {
  attributeId: string;
  name: string;
  type: ProductAttribute["type"];
}

// The fields a unit shows: the category's entry properties when it has any, else the ones the
// unit already carries (a property deleted since still shows on the units that hold it).
export function unitDisplayFields(applicable: readonly ProductAttribute[], item: ProductItem): UnitField[] {
  if (applicable.length > 0) return applicable.map(({ id, name, type }) => ({ attributeId: id, name, type }));
  return item.attributeValues.map((value) => ({
    attributeId: value.attributeId,
    name: value.attribute?.name ?? value.attributeId,
    type: value.attribute?.type ?? "text",
  }));
}

// Editing starts from every applicable property as empty, overwritten by the unit's own values.
export function unitEditValues(applicable: readonly ProductAttribute[], item: ProductItem): Record<string, string> {
  const values: Record<string, string> = Object.fromEntries(applicable.map((attribute) => [attribute.id, ""]));
  for (const value of item.attributeValues) values[value.attributeId] = value.value ?? "";
  return values;
}

export function unitEditFields(applicable: readonly ProductAttribute[], item: ProductItem): UnitField[] {
  const known = new Map(unitDisplayFields(applicable, item).map((field) => [field.attributeId, field]));
  for (const value of item.attributeValues) {
    if (!known.has(value.attributeId)) {
      known.set(value.attributeId, { attributeId: value.attributeId, name: value.attribute?.name ?? value.attributeId, type: value.attribute?.type ?? "text" });
    }
  }
  return [...known.values()];
}
