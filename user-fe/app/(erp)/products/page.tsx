import { Suspense } from "react";
import { ProductListPage } from "@/features/products";

export default function Page() {
  return (
    <Suspense>
      <ProductListPage />
    </Suspense>
  );
}
