"use client";

import { Suspense } from "react";
import { SyncPage } from "@/features/sync";

export default function SincronizacaoPage() {
  return (
    <Suspense>
      <SyncPage />
    </Suspense>
  );
}
