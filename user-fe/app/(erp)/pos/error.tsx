"use client";

import { PosErrorPage } from "@/features/pos/components/PosErrorPage";

export default function PosError({ reset }: { error: Error; reset: () => void }) {
  return <PosErrorPage reset={reset} />;
}
