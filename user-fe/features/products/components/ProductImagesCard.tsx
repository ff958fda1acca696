"use client";

import type { Product } from "@/shared/records";
import { Card, CardContent, CardHeader, CardTitle } from "@/ui";
import { productsApi } from "../api";
import { FORM_TEXTS as T } from "../form-texts";
import { ImageUploadField } from "./ImageUploadField";

const SLOTS = [0, 1, 2, 3] as const;

// Slot n shows the n-th image; an upload into an empty slot adds the file, removing drops it.
// Either answer is the updated product, which replaces the page's copy.
export function ProductImagesCard({ product, onChange }: { product: Product; onChange: (product: Product) => void }) {
  const images = product.images;
  const change = async (slot: number, fileId: string | null) => {
    const current = images[slot];
    if (fileId === null) {
      if (current) onChange(await productsApi.removeProductImage(product.id, current.fileId));
      return;
    }
    onChange(await productsApi.addProductImage(product.id, fileId));
  };
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.imagesCard}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-3">
        <div className="grid grid-cols-2 gap-3">
          {SLOTS.map((slot) => (
            <ImageUploadField
              key={images[slot]?.fileId ?? `empty-${slot}`}
              id={`product-image-${slot}`}
              value={images[slot]?.url ?? null}
              onChange={(fileId) => change(slot, fileId)}
              category="products"
              label={T.photoLabel}
              accept={T.photoAccept}
              errorMessage={T.imageRemoveFailed}
            />
          ))}
        </div>
        <p className="text-xs text-muted">{images.length < SLOTS.length ? T.addImagesHint : T.maxImagesReached}</p>
      </CardContent>
    </Card>
  );
}
