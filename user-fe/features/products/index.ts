export {
  productsApi,
  productItemsApi,
  categoriesApi,
  productAttributesApi,
  uploadFile,
  MAX_UPLOAD_BYTES,
  FileTooLargeError,
  CapturePoint,
  type UploadProgress,
  type ListAnswer,
  type ProductListQuery,
  type ProductItemListQuery,
  type ProductBody,
  type CategoryBody,
  type ProductAttributeBody,
} from "./api";
export type * from "@/shared/records/product";
export { isService, tracksStock, isLowStock, lacksNcm, formatQuantity, stockLabel, knownCost, PRODUCT_TYPE_LABELS } from "./rules";
export { attributeValuesToMap, mapToAttributeValues, missingRequiredAttributes, type AttributeValueMap } from "./attribute-values";
export { PRODUCT_TEXTS } from "./texts";
export { ProductPicker, type ProductPickerProps, type ProductSearch } from "./components/ProductPicker";
export { AttributeFields, type AttributeFieldsProps } from "./components/AttributeFields";
export { ImageUploadField, type ImageUploadFieldProps } from "./components/ImageUploadField";
export { ProductImagePlaceholder, type ProductImagePlaceholderProps } from "./components/ProductImagePlaceholder";
export { NewProductPage } from "./components/NewProductPage";
export { ProductDetailPage } from "./components/ProductDetailPage";
export { ProductListPage } from "./components/ProductListPage";
export { CategoriesPage } from "./components/CategoriesPage";
export { ProductAttributesPage } from "./components/ProductAttributesPage";
