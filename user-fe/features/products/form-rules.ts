import { z } from "zod";
import { amountProblem, quantityProblem } from "@/shared/format";
import { DEFAULT_CSOSN, DEFAULT_ORIGIN } from "@/shared/sales";
import { nameProblem, PRODUCT_NAME_MAX, type Product, type ProductType, type TrackingType } from "@/shared/records";
import { FORM_TEXTS as T } from "./form-texts";

// Both product forms share one schema; what differs (the SKU rule, whether the cost is asked)
// is chosen when the schema is made.
type ProductFormMode = "create" | "edit";

export interface ProductFormOptions {
  mode: ProductFormMode;
  asksCost: boolean;
}

// Every number rule carries its own Portuguese message: the library's defaults are English.
const amount = () => z.number({ error: T.numberExpected }).min(0, T.notNegative);

const optionalAmount = () => amount().optional();

const digitsRule = (count: number, message: string) =>
  z.string().refine((text) => text.trim() === "" || new RegExp(`^\\d{${count}}$`).test(text.trim()), message);

// Field types only: every rule that can fail on a typed form is checked in one refinement below,
// because the library skips a refinement once a field of the object has failed, and every
// message must show at once under its own field.
function baseSchema() {
  return z.object({
    type: z.enum(["product", "service"]),
    barcode: z.string(),
    name: z.string(),
    sku: z.string(),
    category: z.string(),
    description: z.string(),
    unit: z.string(),
    trackingType: z.enum(["aggregate", "serialized", "none"]),
    cost: optionalAmount(),
    price: optionalAmount(),
    priceOnRequest: z.boolean(),
    stock: optionalAmount(),
    minStock: optionalAmount(),
    ncm: z.string(),
    cfop: z.string(),
    cst: z.string(),
    origin: z.string(),
    csosn: z.string(),
    icmsAliquot: optionalAmount(),
    pisAliquot: optionalAmount(),
    cofinsAliquot: optionalAmount(),
    serviceCode: digitsRule(6, T.serviceCodeInvalid),
    issRate: z.number({ error: T.numberExpected }).min(0, T.percentRange).max(100, T.percentRange).optional(),
    cTribMun: digitsRule(3, T.cTribMunInvalid),
    nbs: digitsRule(9, T.nbsInvalid),
    warrantyAvailable: z.boolean(),
    warrantyMonths: z.number({ error: T.numberExpected }).optional(),
    active: z.boolean(),
  });
}

export function productFormSchema(options: ProductFormOptions) {
  return baseSchema().superRefine((values, ctx) => {
    const goods = values.type === "product";
    const issue = (path: string, message: string) => ctx.addIssue({ code: "custom", path: [path], message });
    const nameRefusal = values.name.length < 1 ? T.nameRequired : nameProblem(values.name, "Nome", PRODUCT_NAME_MAX);
    if (nameRefusal) issue("name", nameRefusal);
    if (values.category.length < 1) issue("category", T.categoryRequired);
    if (values.unit.length < 1) issue("unit", T.unitRequired);
    // Without view_cost the cost field is not shown, so it cannot be required either.
    if (options.asksCost && values.cost === undefined) issue("cost", T.costRequired);
    // Creation asks a SKU of goods only (services get an empty one); the product page of every record.
    const skuNeeded = options.mode === "edit" ? values.sku.length < 1 : goods && values.sku.trim() === "";
    if (skuNeeded) issue("sku", T.skuRequired);
    if (goods && values.ncm.length < 8) issue("ncm", T.ncmInvalid);
    if (goods && values.cfop.length < 4) issue("cfop", T.cfopInvalid);
    if (values.price === undefined && !asksPriceOnRequest(values)) issue("price", T.priceRequired);
    if (values.warrantyAvailable && (values.warrantyMonths ?? 0) < 1) issue("warrantyMonths", T.warrantyMonthsRequired);
    // The bounds every form shares: an initial stock of 1e20 never reaches the server.
    const bounded = (path: "cost" | "price" | "stock" | "minStock" | "warrantyMonths", problem: (value: number) => string | null) => {
      const value = values[path];
      const message = value === undefined ? null : problem(value);
      if (message) issue(path, message);
    };
    bounded("cost", amountProblem);
    bounded("price", amountProblem);
    bounded("stock", (value) => quantityProblem(value, { integer: false }));
    bounded("minStock", (value) => quantityProblem(value, { integer: false }));
    if (values.warrantyAvailable) bounded("warrantyMonths", (value) => quantityProblem(value, { integer: true }));
  });
}

export type ProductFormValues = z.infer<ReturnType<typeof baseSchema>>;

// "Valor a combinar" exists for services only; a stray tick on goods means nothing.
export function asksPriceOnRequest(values: Pick<ProductFormValues, "type" | "priceOnRequest">): boolean {
  return values.type === "service" && values.priceOnRequest;
}

const DEFAULT_TAX_PROFILE = {
  ncm: "33049910",
  cfop: "5102",
  cst: "00",
  origin: "0",
  csosn: "102",
  icmsAliquot: 12,
  pisAliquot: 0.65,
  cofinsAliquot: 3,
} as const;

export const NEW_PRODUCT_DEFAULTS: ProductFormValues = {
  type: "product",
  barcode: "",
  name: "",
  sku: "",
  category: "",
  description: "",
  unit: "UN",
  trackingType: "aggregate",
  cost: undefined,
  price: undefined,
  priceOnRequest: false,
  stock: undefined,
  minStock: 5,
  ...DEFAULT_TAX_PROFILE,
  serviceCode: "",
  issRate: undefined,
  cTribMun: "",
  nbs: "",
  warrantyAvailable: false,
  warrantyMonths: undefined,
  active: true,
};

const numberOrAbsent = (value: unknown): number | undefined => (typeof value === "number" && Number.isFinite(value) ? value : undefined);

export function formValuesFromProduct(product: Product): ProductFormValues {
  return {
    type: product.type as ProductType,
    barcode: product.barcode ?? "",
    name: product.name,
    sku: product.sku ?? "",
    category: product.category ?? "",
    description: product.description ?? "",
    unit: product.unit,
    trackingType: product.trackingType as TrackingType,
    cost: numberOrAbsent(product.cost),
    price: numberOrAbsent(product.price),
    priceOnRequest: product.type === "service" && product.price === 0,
    stock: numberOrAbsent(product.stock),
    minStock: numberOrAbsent(product.minStock),
    ncm: product.ncm ?? "",
    cfop: product.cfop ?? "",
    cst: product.cst ?? "",
    origin: product.origin === null || product.origin === undefined ? DEFAULT_ORIGIN : String(product.origin),
    csosn: product.csosn ? product.csosn : DEFAULT_CSOSN,
    icmsAliquot: numberOrAbsent(product.icmsAliquot),
    pisAliquot: numberOrAbsent(product.pisAliquot),
    cofinsAliquot: numberOrAbsent(product.cofinsAliquot),
    serviceCode: product.serviceCode ?? "",
    issRate: numberOrAbsent(product.issRate),
    cTribMun: product.cTribMun ?? "",
    nbs: product.nbs ?? "",
    warrantyAvailable: product.warrantyAvailable === true,
    warrantyMonths: numberOrAbsent(product.warrantyMonths),
    active: product.active,
  };
}
