"use client";

import { useEffect, useState } from "react";
import { devToolsEnabled } from "@/shared/config";
import { PREVIEW_TEXTS as T } from "../texts";
import { ReceiptPreviewTool } from "./ReceiptPreviewTool";

// A development tool: the build flag keeps it out of the shop's builds, and it renders on the
// client only (it asks the platform for printers).
export function ReceiptPreviewPage() {
  const [client, setClient] = useState(false);
  useEffect(() => setClient(true), []);
  if (!devToolsEnabled) return <p className="p-8 text-sm text-muted">{T.devOnly}</p>;
  return client ? <ReceiptPreviewTool /> : null;
}
