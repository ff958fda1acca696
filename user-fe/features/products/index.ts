export {
  productsApi,
  categoriesApi,
  productAttributesApi,
  CapturePoint,
} from "./api";
export type * from "@/shared/records/product";
export { formatQuantity, knownCost } from "./rules";
export { attributeValuesProblem, mapToAttributeValues, type AttributeValueMap } from "./attribute-values";
export { ProductPicker, type ProductSearch } from "./components/ProductPicker";
export { AttributeFields } from "./components/AttributeFields";
export { ImageUploadField } from "./components/ImageUploadField";
export { NewProductPage } from "./components/NewProductPage";
export { ProductDetailPage } from "./components/ProductDetailPage";
export { ProductListPage } from "./components/ProductListPage";
export { CategoriesPage } from "./components/CategoriesPage";
export { ProductAttributesPage } from "./components/ProductAttributesPage";
