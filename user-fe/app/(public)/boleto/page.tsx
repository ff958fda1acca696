import type { Metadata } from "next";
import { Suspense } from "react";
import { PublicBoletoPage } from "@/features/billing/public/PublicBoletoPage";

export const metadata: Metadata = { title: "Boleto", robots: { index: false, follow: false } };

export default function Page() {
  return (
    <Suspense>
      <PublicBoletoPage />
    </Suspense>
  );
}
