import { NewProductPage } from "@/features/products";

export default function Page() {
  return <NewProductPage />;
}
