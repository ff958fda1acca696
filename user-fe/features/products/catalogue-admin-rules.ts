import { z } from "zod";
import type { CategoryBody, ProductAttributeBody } from "./api";
import { ATTRIBUTE_TEXTS as A, CATEGORY_TEXTS as C } from "./catalogue-admin-texts";
import { CapturePoint, CATEGORY_NAME_MAX, nameIssue, type AttributeScope, type ProductAttribute } from "@/shared/records";

// The pages change their current page in place after a save or a delete; the list is not reloaded.
export const pageRows = {
  replace: <Row extends { id: string }>(rows: Row[], saved: Row): Row[] => rows.map((row) => (row.id === saved.id ? saved : row)),
  prepend: <Row extends { id: string }>(rows: Row[], created: Row): Row[] => [created, ...rows],
  remove: <Row extends { id: string }>(rows: Row[], id: string): Row[] => rows.filter((row) => row.id !== id),
};

export const CATEGORIES_PER_PAGE = 10;
export const ATTRIBUTES_PER_PAGE = 20;

export const categoryFormSchema = z.object({
  name: z.string().trim().min(1, C.nameRequired).superRefine(nameIssue("Nome", CATEGORY_NAME_MAX)),
  description: z.string(),
});
export type CategoryFormValues = z.infer<typeof categoryFormSchema>;

export function categoryFormDefaults(category?: { name: string; description?: string | null }): CategoryFormValues {
  return { name: category?.name ?? "", description: category?.description ?? "" };
}

export function categoryBody(values: CategoryFormValues): CategoryBody {
  return { name: values.name.trim(), description: values.description };
}

export const attributeFormSchema = z
  .object({
    name: z.string().trim().min(1, A.nameRequired),
    type: z.enum(["text", "number", "boolean"]),
    scope: z.enum(["global", "category"]),
    categoryName: z.string(),
    required: z.boolean(),
    capturePoint: z.enum([CapturePoint.PRODUCT_DEFINITION, CapturePoint.INVENTORY_ENTRY]),
  })
  .superRefine((values, context) => {
    if (values.scope === "category" && values.categoryName === "") {
      context.addIssue({ code: "custom", path: ["categoryName"], message: A.categoryRequired });
    }
  });
export type AttributeFormValues = z.infer<typeof attributeFormSchema>;

// A new property starts as a global, optional text filled on the product; an edited one from its
// record, old records without a capture point read as filled on the product.
export function attributeFormDefaults(attribute?: ProductAttribute): AttributeFormValues {
  return {
    name: attribute?.name ?? "",
    type: attribute?.type ?? "text",
    scope: attribute?.scope ?? "global",
    categoryName: attribute?.categoryName ?? "",
    required: attribute?.required ?? false,
    capturePoint: attribute?.capturePoint ?? CapturePoint.PRODUCT_DEFINITION,
  };
}

// categoryName travels only with the scope "category".
export function attributeBody(values: AttributeFormValues): ProductAttributeBody {
  const body: ProductAttributeBody = {
    name: values.name.trim(),
    type: values.type,
    scope: values.scope,
    required: values.required,
    capturePoint: values.capturePoint,
  };
  return values.scope === "category" ? { ...body, categoryName: values.categoryName } : body;
}

const SCOPE_BY_CHIP: Record<string, AttributeScope | undefined> = { [A.chipGlobal]: "global", [A.chipCategory]: "category" };
export const ATTRIBUTE_CHIPS = [A.chipAll, A.chipGlobal, A.chipCategory] as const;

export function attributeScopeOfChip(label: string): AttributeScope | undefined {
  return SCOPE_BY_CHIP[label];
}
