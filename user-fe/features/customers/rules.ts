import { z } from "zod";
import { ApiError } from "@/shared/api";
import { cnpjCharacters, formatDocument, formatPhone, hasAnyValue } from "@/shared/format";
import { nameIssue, PARTY_NAME_MAX, type AssetConfig, type Customer, type CustomerAddress, type CustomerAsset, type CustomerReferences, type CustomerType } from "@/shared/records";
import type { CustomerAssetBody, CustomerBody } from "./api";
import { CUSTOMER_TEXTS, REFERENCE_NOUNS } from "./texts";

const REFERENCE_ORDER = Object.keys(REFERENCE_NOUNS) as (keyof CustomerReferences)[];

export function describeCustomerReferences(references: Partial<CustomerReferences> | null | undefined): string {
  return REFERENCE_ORDER.flatMap((key) => {
    const count = references?.[key] ?? 0;
    if (count <= 0) return [];
    const [singular, plural] = REFERENCE_NOUNS[key];
    return [`${count} ${count === 1 ? singular : plural}`];
  }).join(", ");
}

export function customerSaveError(error: unknown, type: CustomerType): string {
  if (error instanceof ApiError && error.status === 409) return type === "PF" ? CUSTOMER_TEXTS.duplicateCpf : CUSTOMER_TEXTS.duplicateCnpj;
  return CUSTOMER_TEXTS.saveFailed;
}

const digits = (text: string | null | undefined) => (text ?? "").replace(/\D/g, "");

// A CNPJ may carry letters in its first twelve positions; a CPF is digits only.
const documentCharacters = (type: CustomerType, document: string) => (type === "PF" ? digits(document) : cnpjCharacters(document));

// The length only: check digits are the back-end's business, not the form's.
function documentError(type: CustomerType, document: string): string | null {
  const count = documentCharacters(type, document).length;
  if (count === 0) return null;
  if (type === "PF") return count === 11 ? null : CUSTOMER_TEXTS.cpfLength;
  return count === 14 ? null : CUSTOMER_TEXTS.cnpjLength;
}

const addressSchema = z.object({
  zipCode: z.string(),
  street: z.string(),
  number: z.string(),
  complement: z.string(),
  neighborhood: z.string(),
  city: z.string(),
  state: z.string(),
});

export const customerFormSchema = z
  .object({
    type: z.enum(["PF", "PJ"]),
    name: z.string().trim().min(1, CUSTOMER_TEXTS.nameRequired).superRefine(nameIssue("Nome", PARTY_NAME_MAX)),
    document: z.string(),
    email: z.union([z.literal(""), z.email(CUSTOMER_TEXTS.emailInvalid)]),
    phone: z.string(),
    address: addressSchema,
    active: z.boolean(),
  })
  .superRefine((values, ctx) => {
    const message = documentError(values.type, values.document);
    if (message) ctx.addIssue({ code: "custom", path: ["document"], message });
  });

export type CustomerFormValues = z.infer<typeof customerFormSchema>;
type AddressFormValues = CustomerFormValues["address"];

const EMPTY_ADDRESS: AddressFormValues = { zipCode: "", street: "", number: "", complement: "", neighborhood: "", city: "", state: "" };

export const NEW_CUSTOMER_DEFAULTS: CustomerFormValues = {
  type: "PF",
  name: "",
  document: "",
  email: "",
  phone: "",
  address: EMPTY_ADDRESS,
  active: true,
};

export function formValuesFromCustomer(customer: Customer): CustomerFormValues {
  const address = customer.address ?? {};
  return {
    type: customer.type,
    name: customer.name,
    document: formatDocument(customer.document, customer.type),
    email: customer.email ?? "",
    phone: customer.phone ? formatPhone(customer.phone) : "",
    address: Object.fromEntries(Object.keys(EMPTY_ADDRESS).map((key) => [key, address[key as keyof CustomerAddress] ?? ""])) as AddressFormValues,
    active: customer.active,
  };
}

function commonBody(values: CustomerFormValues): Omit<CustomerBody, "address" | "active"> {
  return {
    type: values.type,
    name: values.name.trim(),
    document: documentCharacters(values.type, values.document) || null,
    email: values.email.trim() || null,
    phone: digits(values.phone) || null,
  };
}

// The new-customer page sends the address as typed.
export function newCustomerBody(values: CustomerFormValues): CustomerBody {
  return { ...commonBody(values), active: true, address: hasAnyValue(values.address) ? { ...values.address } : null };
}

// The edit page sends the zip code's digits, and leaves it out when empty.
export function editedCustomerBody(values: CustomerFormValues): CustomerBody {
  if (!hasAnyValue(values.address)) return { ...commonBody(values), active: values.active, address: null };
  const { zipCode, ...rest } = values.address;
  const zipDigits = digits(zipCode);
  return { ...commonBody(values), active: values.active, address: zipDigits ? { ...rest, zipCode: zipDigits } : rest };
}

export function assetLabel(asset: Pick<CustomerAsset, "identifier" | "description">): string {
  return asset.identifier ? `${asset.identifier} · ${asset.description}` : asset.description;
}

export interface AssetFormValues {
  identifier: string;
  description: string;
  attributes: Record<string, string>;
  notes: string;
}

export function assetFormValues(asset: CustomerAsset | null, config: AssetConfig): AssetFormValues {
  return {
    identifier: asset?.identifier ?? "",
    description: asset?.description ?? "",
    attributes: Object.fromEntries(config.fields.map((field) => [field.key, asset?.attributes[field.key] ?? ""])),
    notes: asset?.notes ?? "",
  };
}

export function assetBody(values: AssetFormValues): CustomerAssetBody {
  return {
    identifier: values.identifier.trim().toUpperCase() || null,
    description: values.description.trim(),
    attributes: values.attributes,
    notes: values.notes.trim() || null,
  };
}

export function assetSaveError(error: unknown, config: AssetConfig): string {
  if (error instanceof ApiError && error.status === 409) return error.message;
  return `Não foi possível salvar o ${config.nounSingular.toLowerCase()}.`;
}

export function searchPlaceholder(config: AssetConfig | null): string {
  return config ? `${CUSTOMER_TEXTS.searchPlaceholderWithAssetPrefix}${config.identifierLabel.toLowerCase()}...` : CUSTOMER_TEXTS.searchPlaceholder;
}
