"use client";

import { zodResolver } from "@hookform/resolvers/zod";
import Link from "next/link";
import { useRouter } from "next/navigation";
import { useMemo, useRef, useState } from "react";
import { useForm } from "react-hook-form";
import { apiErrorMessage, useSubmissionKey } from "@/shared/api";
import { routes } from "@/shared/routes";
import { PERMISSIONS, usePermissions } from "@/shared/store-context";
import { Button, Card, CardContent, CardHeader, CardTitle, Input, PageHeader } from "@/ui";
import { productsApi } from "../api";
import { attributeValuesProblem } from "../attribute-values";
import { createProductBody } from "../form-bodies";
import { NEW_PRODUCT_DEFAULTS, productFormSchema, type ProductFormValues } from "../form-rules";
import { FORM_TEXTS as T, TRACKING_TEXTS } from "../form-texts";
import { useCategoryNames } from "../hooks/useCategoryNames";
import { useCategoryProperties } from "../hooks/useCategoryProperties";
import { BackToListLink } from "./BackToListLink";
import { BasicInfoCard } from "./BasicInfoCard";
import { ChoiceCards } from "./ChoiceCards";
import { ErrorBanner } from "./ErrorBanner";
import { FiscalCard } from "./FiscalCard";
import { PriceCard } from "./PriceCard";
import { PropertiesCard } from "./PropertiesCard";
import { WarrantyCard } from "./WarrantyCard";

const FORM_ID = "new-product-form";
const ID_PREFIX = "new-product";

const TYPE_CHOICES = [
  { value: "product", title: T.typeProduct, hint: T.typeProductHint },
  { value: "service", title: T.typeService, hint: T.typeServiceHint },
] as const;

const TRACKING_CHOICES = (["aggregate", "serialized", "none"] as const).map((value) => ({
  value,
  title: TRACKING_TEXTS[value].title,
  hint: TRACKING_TEXTS[value].newHint,
}));

export function NewProductPage() {
  const router = useRouter();
  const { hasPermission } = usePermissions();
  const asksCost = hasPermission(PERMISSIONS.VIEW_COST);
  const schema = useMemo(() => productFormSchema({ mode: "create", asksCost }), [asksCost]);
  const form = useForm<ProductFormValues>({ resolver: zodResolver(schema), defaultValues: NEW_PRODUCT_DEFAULTS });
  const categoryNames = useCategoryNames();
  const properties = useCategoryProperties(form.watch("category"));
  const [missingText, setMissingText] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  const sending = useRef(false);
  const submission = useSubmissionKey();
  const { isSubmitting } = form.formState;
  const type = form.watch("type");
  const service = type === "service";

  // The properties are checked with the fields, so an invalid form shows both kinds of message at once.
  const save = form.handleSubmit(async (values) => {
    const missing = attributeValuesProblem(properties.attributes, properties.values);
    setMissingText(missing);
    if (missing || sending.current) return;
    sending.current = true;
    setError(null);
    try {
      const body = createProductBody(values, { attributes: properties.loaded ? properties.attributes : null, attributeValues: properties.values, sendsCost: asksCost });
      await productsApi.createProduct(body, { idempotencyKey: submission.keyFor(body) });
      router.push(routes.products.list);
    } catch (failure) {
      // The form stays filled and the button usable again; the reason is shown above the form.
      setError(apiErrorMessage(failure, T.saveFailed));
    } finally {
      sending.current = false;
    }
  }, () => setMissingText(attributeValuesProblem(properties.attributes, properties.values)));

  const saveButton = (
    <Button type="submit" form={FORM_ID} disabled={isSubmitting}>
      {isSubmitting ? T.saving : service ? T.saveService : T.saveProduct}
    </Button>
  );

  const card = { form, mode: "create" as const, idPrefix: ID_PREFIX };

  return (
    <div className="space-y-4">
      <BackToListLink label={T.backToList} />
      <PageHeader title={service ? T.newServiceTitle : T.newProductTitle} actions={saveButton} />
      <form id={FORM_ID} onSubmit={save} noValidate className="mx-auto max-w-4xl space-y-4">
        <ErrorBanner text={error} />
        <ChoiceCards name="product-type" choices={TYPE_CHOICES} value={type} onChange={(next) => form.setValue("type", next)} />
        {!service && (
          <Card>
            <CardContent className="space-y-2">
              <p className="text-sm font-medium">{T.barcodeBar}</p>
              <p className="text-xs text-muted">{T.barcodeBarHint}</p>
              {/* A scanner ends every code with Enter: here it ends the reading, not the form. */}
              <Input
                aria-label={T.barcode}
                placeholder={T.barcodePlaceholder}
                {...form.register("barcode")}
                onKeyDown={(event) => {
                  if (event.key === "Enter") event.preventDefault();
                }}
              />
            </CardContent>
          </Card>
        )}
        <BasicInfoCard {...card} categoryNames={categoryNames} />
        {!service && (
          <Card>
            <CardHeader>
              <CardTitle>{T.trackingCard}</CardTitle>
            </CardHeader>
            <CardContent>
              <ChoiceCards
                name="tracking-type"
                choices={TRACKING_CHOICES}
                value={form.watch("trackingType")}
                onChange={(next) => form.setValue("trackingType", next)}
              />
            </CardContent>
          </Card>
        )}
        <WarrantyCard {...card} />
        <PropertiesCard attributes={properties.attributes} values={properties.values} onChange={properties.setValue} missingText={missingText} />
        <PriceCard {...card} showsCost={asksCost} />
        <FiscalCard {...card} />
        <div className="flex justify-end gap-2">
          <Button variant="secondary" asChild>
            <Link href={routes.products.list}>{T.cancel}</Link>
          </Button>
          {saveButton}
        </div>
      </form>
    </div>
  );
}
