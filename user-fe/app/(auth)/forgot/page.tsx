import { ForgotPasswordPage } from "@/features/auth/components/ForgotPasswordPage";

export default function Page() {
  return <ForgotPasswordPage />;
}
