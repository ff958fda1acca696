import { CategoriesPage } from "@/features/products";

export default function Page() {
  return <CategoriesPage />;
}
