import type { Metadata } from "next";
import { Suspense } from "react";
import { PublicAccountantPackagePage } from "@/features/accountant/public/PublicAccountantPackagePage";

export const metadata: Metadata = { title: "Documentos para o contador", robots: { index: false, follow: false } };

export default function Page() {
  return (
    <Suspense>
      <PublicAccountantPackagePage />
    </Suspense>
  );
}
