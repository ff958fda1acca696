"use client";

import { useRouter, useSearchParams } from "next/navigation";
import { useCallback, useEffect, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import type { InventoryMovement, Product } from "@/shared/records";
import { PAGE_TITLES, routes } from "@/shared/routes";
import { PERMISSIONS, usePageTitle, usePermissions, useToast } from "@/shared/store-context";
import { Button, LoadingState, PageHeader, Tabs } from "@/ui";
import { stockMovementsApi } from "@/shared/stock-movements";
import { productsApi } from "../api";
import { FORM_TEXTS as T } from "../form-texts";
import { useCategoryNames } from "../hooks/useCategoryNames";
import { isService } from "../rules";
import { BackToListLink } from "./BackToListLink";
import { ErrorBanner } from "./ErrorBanner";
import { PRODUCT_FORM_ID, ProductEditForm } from "./ProductEditForm";
import { ProductImagesCard } from "./ProductImagesCard";
import { ProductUnitsPanel } from "./ProductUnitsPanel";
import { RecentActivityCard } from "./RecentActivityCard";
import { TrackingCard, type TrackingOutcome } from "./TrackingCard";

const RECENT_MOVEMENTS = 5;
type Tab = "data" | "units";
const TABS = [
  { value: "data", label: T.tabData },
  { value: "units", label: T.tabUnits },
] as const;

export function ProductDetailPage() {
  const router = useRouter();
  const id = useSearchParams().get("id");
  const toast = useToast();
  const { hasPermission } = usePermissions();
  const showsCost = hasPermission(PERMISSIONS.VIEW_COST);
  const categoryNames = useCategoryNames();
  const [product, setProduct] = useState<Product | null>(null);
  const [movements, setMovements] = useState<InventoryMovement[] | null>(null);
  const [tab, setTab] = useState<Tab>("data");
  const [saving, setSaving] = useState(false);
  const [banner, setBanner] = useState<string | null>(null);

  useEffect(() => {
    if (!id) {
      router.replace(routes.products.list);
      return;
    }
    let current = true;
    productsApi.getProduct(id).then(
      (loaded) => current && setProduct(loaded),
      () => current && router.replace(routes.products.list),
    );
    stockMovementsApi.listInventoryMovements({ productId: id, perPage: RECENT_MOVEMENTS }).then(
      (answer) => current && setMovements(answer.data),
      () => current && setMovements([]),
    );
    return () => {
      current = false;
    };
  }, [id, router]);

  usePageTitle(product ? null : PAGE_TITLES.productDetail);

  const trackingChanged = useCallback(
    async (outcome: TrackingOutcome) => {
      if (!outcome.reload) {
        setProduct(outcome.product);
        return;
      }
      if (!id) return;
      setProduct(await productsApi.getProduct(id));
      setTab(outcome.tab);
    },
    [id],
  );

  if (!id || !product) return <LoadingState label={T.productLabel} />;
  const serialized = product.trackingType === "serialized";
  const showsData = !serialized || tab === "data";

  const saveButton = showsData ? (
    <Button type="submit" form={PRODUCT_FORM_ID} disabled={saving}>
      {saving ? T.saving : T.saveChanges}
    </Button>
  ) : undefined;

  return (
    <div className="space-y-4">
      <BackToListLink label={T.backToProducts} />
      <PageHeader title={product.name} actions={saveButton} />
      <ErrorBanner text={banner} />
      {serialized && <Tabs tabs={TABS} value={tab} onChange={(value) => setTab(value as Tab)} />}
      {showsData ? (
        <div className="grid gap-4 lg:grid-cols-3">
          <div className="lg:col-span-2">
            <ProductEditForm
              // A new tracking mode changes which fields the form has; it starts again from the record.
              key={product.id + ":" + product.trackingType}
              product={product}
              categoryNames={categoryNames}
              showsCost={showsCost}
              onSavingChange={setSaving}
              onSaved={(saved) => {
                setBanner(null);
                setProduct(saved);
                toast(T.saved);
              }}
              onFailed={(failure) => setBanner(apiErrorMessage(failure, T.saveFailed))}
            />
          </div>
          <div className="space-y-4">
            <ProductImagesCard product={product} onChange={setProduct} />
            {!isService(product) && <TrackingCard product={product} onChanged={trackingChanged} />}
            <RecentActivityCard movements={movements} unit={product.unit} />
          </div>
        </div>
      ) : (
        <ProductUnitsPanel product={product} />
      )}
    </div>
  );
}
