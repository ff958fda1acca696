export {
  customersApi,
  type CustomerListFilters,
  type CustomerListAnswer,
  type CustomerQuote,
  type CustomerBody,
  type CustomerAssetBody,
} from "./api";
export type * from "@/shared/records/customer";
export {
  describeCustomerReferences,
  customerSaveError,
  documentError,
  customerFormSchema,
  NEW_CUSTOMER_DEFAULTS,
  newCustomerBody,
  editedCustomerBody,
  formValuesFromCustomer,
  assetLabel,
  type CustomerFormValues,
} from "./rules";
export { CUSTOMER_TEXTS, BRAZILIAN_STATES, REFERENCE_NOUNS } from "./texts";
export { useCustomerSearch, CUSTOMER_SEARCH_DELAY_MS, type CustomerSearch, type CustomerSearchFunction } from "./hooks/useCustomerSearch";
export { useAssetConfig } from "./hooks/useAssetConfig";
export { CustomerFormFields, type CustomerFormFieldsProps } from "./components/CustomerFormFields";
export { CustomerAssetsCard } from "./components/CustomerAssetsCard";
export { AssetForm, type AssetFormProps } from "./components/AssetForm";
export { CustomerListPage } from "./components/CustomerListPage";
export { NewCustomerPage } from "./components/NewCustomerPage";
export { CustomerDetailPage } from "./components/CustomerDetailPage";
