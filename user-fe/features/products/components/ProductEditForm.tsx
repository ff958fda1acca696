"use client";

import { zodResolver } from "@hookform/resolvers/zod";
import Link from "next/link";
import { useMemo, useRef, useState } from "react";
import { useForm } from "react-hook-form";
import type { Product } from "@/shared/records";
import { routes } from "@/shared/routes";
import { Button } from "@/ui";
import { productsApi } from "../api";
import { attributeValuesToMap, attributeValuesProblem } from "../attribute-values";
import { updateProductBody } from "../form-bodies";
import { formValuesFromProduct, productFormSchema, type ProductFormValues } from "../form-rules";
import { FORM_TEXTS as T } from "../form-texts";
import { useCategoryProperties } from "../hooks/useCategoryProperties";
import { lacksNcm } from "../rules";
import { BasicInfoCard } from "./BasicInfoCard";
import { FiscalCard } from "./FiscalCard";
import { PriceCard } from "./PriceCard";
import { ProductStatusCard } from "./ProductStatusCard";
import { PropertiesCard } from "./PropertiesCard";
import { WarrantyCard } from "./WarrantyCard";

export const PRODUCT_FORM_ID = "product-edit-form";
const ID_PREFIX = "product";

export interface ProductEditFormProps {
  product: Product;
  categoryNames: readonly string[];
  showsCost: boolean;
  onSavingChange: (saving: boolean) => void;
  onSaved: (product: Product) => void;
  onFailed: (error: unknown) => void;
}

export function ProductEditForm({ product, categoryNames, showsCost, onSavingChange, onSaved, onFailed }: ProductEditFormProps) {
  const schema = useMemo(() => productFormSchema({ mode: "edit", asksCost: showsCost }), [showsCost]);
  const form = useForm<ProductFormValues>({ resolver: zodResolver(schema), defaultValues: formValuesFromProduct(product) });
  // The record the form was filled from: its stock figures tell what the user changed. It moves
  // only with a save, never with an image or other answer that replaced the page's copy.
  const filledFrom = useRef(product);
  const properties = useCategoryProperties(form.watch("category"), attributeValuesToMap(product.customProperties));
  const [missingText, setMissingText] = useState<string | null>(null);

  // The properties are checked with the fields, so an invalid form shows both kinds of message at once.
  const save = form.handleSubmit(async (values) => {
    const missing = attributeValuesProblem(properties.attributes, properties.values);
    setMissingText(missing);
    if (missing) return;
    onSavingChange(true);
    try {
      const context = { attributes: properties.loaded ? properties.attributes : null, attributeValues: properties.values, sendsCost: showsCost };
      const saved = await productsApi.updateProduct(product.id, updateProductBody(values, filledFrom.current, context));
      filledFrom.current = saved;
      form.reset(formValuesFromProduct(saved));
      onSaved(saved);
    } catch (failure) {
      onFailed(failure);
    } finally {
      onSavingChange(false);
    }
  }, () => setMissingText(attributeValuesProblem(properties.attributes, properties.values)));

  const card = { form, mode: "edit" as const, idPrefix: ID_PREFIX };
  const saving = form.formState.isSubmitting;

  return (
    <form id={PRODUCT_FORM_ID} onSubmit={save} noValidate className="space-y-4">
      <BasicInfoCard {...card} categoryNames={categoryNames} />
      <PropertiesCard attributes={properties.attributes} values={properties.values} onChange={properties.setValue} missingText={missingText} />
      <PriceCard {...card} showsCost={showsCost} saved={product} />
      <ProductStatusCard {...card} />
      <WarrantyCard {...card} />
      <FiscalCard {...card} lacksNcm={lacksNcm(product)} />
      <div className="flex justify-end gap-2">
        <Button variant="secondary" asChild>
          <Link href={routes.products.list}>{T.cancel}</Link>
        </Button>
        <Button type="submit" disabled={saving}>
          {saving ? T.saving : T.saveChanges}
        </Button>
      </div>
    </form>
  );
}
