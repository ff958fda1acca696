import { describe, expect, it } from "vitest";
import { attributeBody, attributeFormDefaults, attributeFormSchema, categoryFormSchema, pageRows, type AttributeFormValues } from "./catalogue-admin-rules";
import { ATTRIBUTE_TEXTS as A, CATEGORY_TEXTS as C } from "./catalogue-admin-texts";

const firstMessages = (result: { success: boolean; error?: { issues: { path: PropertyKey[]; message: string }[] } }) =>
  Object.fromEntries((result.error?.issues ?? []).map((issue) => [issue.path.join("."), issue.message]));

describe("category form", () => {
  it.each([
    ["blank name", { name: "   ", description: "" }, { name: C.nameRequired }],
    ["a name", { name: "Eletrônicos", description: "" }, {}],
    ["a name of 60 characters", { name: "ç".repeat(60), description: "" }, {}],
    ["a name of 61 characters", { name: "ç".repeat(61), description: "" }, { name: "Nome: no máximo 60 caracteres." }],
    ["a name with a tab", { name: "Frios\tLaticínios", description: "" }, { name: "Nome: não use quebras de linha nem caracteres de controle." }],
  ])("%s", (_name, values, messages) => {
    expect(firstMessages(categoryFormSchema.safeParse(values))).toEqual(messages);
  });
});

describe("property form", () => {
  const values = (changes: Partial<AttributeFormValues>): AttributeFormValues => ({ ...attributeFormDefaults(), name: "Voltagem", ...changes });

  it.each<[string, Partial<AttributeFormValues>, Record<string, string>]>([
    ["by category without a category", { scope: "category", categoryName: "" }, { categoryName: A.categoryRequired }],
    ["by category with one", { scope: "category", categoryName: "Bebidas" }, {}],
    ["global without a category", { scope: "global", categoryName: "" }, {}],
    ["blank name", { name: " " }, { name: A.nameRequired }],
  ])("%s", (_name, changes, messages) => {
    expect(firstMessages(attributeFormSchema.safeParse(values(changes)))).toEqual(messages);
  });

  it.each<[string, Partial<AttributeFormValues>, object]>([
    ["switched from a category to global: no categoryName", { scope: "global", categoryName: "Bebidas" }, { name: "Voltagem", type: "text", scope: "global", required: false, capturePoint: "PRODUCT_DEFINITION" }],
    ["by category: with categoryName", { scope: "category", categoryName: "Bebidas", type: "boolean", required: true, capturePoint: "INVENTORY_ENTRY" }, { name: "Voltagem", type: "boolean", scope: "category", required: true, capturePoint: "INVENTORY_ENTRY", categoryName: "Bebidas" }],
  ])("body %s", (_name, changes, body) => {
    expect(attributeBody(values(changes))).toEqual(body);
  });

  it("an old record without capture point or category starts as filled on the product, with no category", () => {
    expect(attributeFormDefaults({ id: "a", name: "Cor", type: "text", scope: "category", required: true })).toEqual({
      name: "Cor", type: "text", scope: "category", categoryName: "", required: true, capturePoint: "PRODUCT_DEFINITION",
    });
    expect(attributeFormDefaults()).toEqual({ name: "", type: "text", scope: "global", categoryName: "", required: false, capturePoint: "PRODUCT_DEFINITION" });
  });
});

describe("page rows", () => {
  const rows = [{ id: "1", name: "a" }, { id: "2", name: "b" }];
  it("replace, prepend and remove keep the rest of the page as it is", () => {
    expect(pageRows.replace(rows, { id: "2", name: "B" })).toEqual([{ id: "1", name: "a" }, { id: "2", name: "B" }]);
    expect(pageRows.prepend(rows, { id: "3", name: "c" }).map((row) => row.id)).toEqual(["3", "1", "2"]);
    expect(pageRows.remove(rows, "1")).toEqual([{ id: "2", name: "b" }]);
  });
});
