import { NewCustomerPage } from "@/features/customers";

export default function Page() {
  return <NewCustomerPage />;
}
