"use client";

import { GlobalErrorPage } from "@/features/frame";

export default function GlobalError({ reset }: { error: Error; reset: () => void }) {
  return <GlobalErrorPage reset={reset} />;
}
