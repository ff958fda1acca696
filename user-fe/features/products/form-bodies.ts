import type { Product, ProductAttribute } from "@/shared/records";
import type { ProductBody } from "./api";
import { mapToAttributeValues, type AttributeValueMap } from "./attribute-values";
import { asksPriceOnRequest, type ProductFormValues } from "./form-rules";
import { tracksStock } from "./rules";

export interface BodyContext {
  // Null while the category's list has not arrived (slow, or failed): the body then leaves the
  // values out, and the server keeps what it has.
  attributes: readonly ProductAttribute[] | null;
  attributeValues: AttributeValueMap;
  // Without view_cost the cost is neither asked nor sent: the server keeps what it has.
  sendsCost: boolean;
}

const trimmedOrNull = (text: string) => (text.trim() === "" ? null : text.trim());

function commonFields(values: ProductFormValues, context: BodyContext): ProductBody {
  return {
    ...(context.sendsCost ? { cost: values.cost ?? 0 } : {}),
    price: asksPriceOnRequest(values) ? 0 : (values.price ?? 0),
    warrantyAvailable: values.warrantyAvailable,
    warrantyMonths: values.warrantyAvailable ? (values.warrantyMonths ?? null) : null,
    ...(context.attributes === null ? {} : { customProperties: mapToAttributeValues(context.attributes, context.attributeValues) }),
  };
}

function serviceFields(values: ProductFormValues): ProductBody {
  return {
    serviceCode: trimmedOrNull(values.serviceCode),
    issRate: values.issRate ?? null,
    cTribMun: trimmedOrNull(values.cTribMun),
    nbs: trimmedOrNull(values.nbs),
  };
}

function goodsTaxFields(values: ProductFormValues): ProductBody {
  return {
    ncm: values.ncm,
    cfop: values.cfop,
    cst: values.cst === "" ? "00" : values.cst,
    origin: Number(values.origin),
    csosn: values.csosn,
    icmsAliquot: values.icmsAliquot ?? 0,
    pisAliquot: values.pisAliquot ?? 0,
    cofinsAliquot: values.cofinsAliquot ?? 0,
  };
}

export function createProductBody(values: ProductFormValues, context: BodyContext): ProductBody {
  const common = {
    name: values.name,
    category: values.category,
    description: values.description,
    unit: values.unit,
    active: true,
    ...commonFields(values, context),
  };
  // A new product has nothing stored to replace: no values and no values not yet loaded are the
  // same body, so a retry after the list arrives keeps its idempotency key.
  if (common.customProperties?.length === 0) delete common.customProperties;
  if (values.type === "service") {
    return { ...common, type: "service", sku: "", ...serviceFields(values), trackingType: "aggregate" };
  }
  const untracked = values.trackingType === "none";
  return {
    ...common,
    type: "product",
    sku: values.sku.trim(),
    stock: untracked ? 0 : (values.stock ?? 0),
    minStock: untracked ? 0 : (values.minStock ?? 0),
    ...goodsTaxFields(values),
    barcode: values.barcode,
    trackingType: values.trackingType,
  };
}

// The stock figures go only when the user changed them: the loaded figure may be stale (a sale or
// an entry since the page opened), and writing it back would undo that movement.
function changedStockFields(values: ProductFormValues, loaded: Product): ProductBody {
  if (!tracksStock(loaded)) return {};
  const body: ProductBody = {};
  if (values.stock !== undefined && values.stock !== loaded.stock) body.stock = values.stock;
  if (values.minStock !== undefined && values.minStock !== loaded.minStock) body.minStock = values.minStock;
  return body;
}

// The tracking type is never part of this body: it changes through the tracking actions only.
export function updateProductBody(values: ProductFormValues, loaded: Product, context: BodyContext): ProductBody {
  const plain: ProductBody = {
    name: values.name,
    sku: values.sku,
    category: values.category,
    description: values.description,
    barcode: values.barcode,
    unit: values.unit,
    type: values.type,
    active: values.active,
    ...commonFields(values, context),
  };
  if (values.type === "service") return { ...plain, ...serviceFields(values) };
  return { ...plain, ...changedStockFields(values, loaded), ...goodsTaxFields(values) };
}
