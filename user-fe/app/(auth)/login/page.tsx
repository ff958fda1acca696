import { LoginPage } from "@/features/auth/components/LoginPage";

export default function Page() {
  return <LoginPage />;
}
