"use client";

import { useLatestLoad } from "@/ui";
import { accountantApi } from "../api";

// The preview of the chosen month; only the latest month's answer is taken.
export function usePackagePreview(month: string) {
  return useLatestLoad(month, () => accountantApi.previewAccountantPackage(month));
}
