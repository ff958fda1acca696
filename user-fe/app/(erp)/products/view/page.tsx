import { Suspense } from "react";
import { ProductDetailPage } from "@/features/products";

export default function Page() {
  return (
    <Suspense>
      <ProductDetailPage />
    </Suspense>
  );
}
