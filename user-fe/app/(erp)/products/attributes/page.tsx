import { ProductAttributesPage } from "@/features/products";

export default function Page() {
  return <ProductAttributesPage />;
}
