import { AccountantPage } from "@/features/accountant/components/AccountantPage";

export default function Page() {
  return <AccountantPage />;
}
