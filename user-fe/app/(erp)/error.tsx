"use client";

import { ErpErrorPage } from "@/features/frame/components/ErpErrorPage";

export default function ErpError({ reset }: { error: Error; reset: () => void }) {
  return <ErpErrorPage reset={reset} />;
}
