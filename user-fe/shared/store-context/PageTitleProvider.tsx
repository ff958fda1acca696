"use client";

import { useCallback, useEffect, useState, type ReactNode } from "react";
import { PageTitleContext, useReportPageTitle } from "@/ui";
import { useBranding } from "./BrandingProvider";
import { documentTitle } from "./rules";

// Owns the document title: the page's heading, the store's display name and the product name.
export function PageTitleProvider({ children }: { children: ReactNode }) {
  const [pageTitle, setPageTitle] = useState<string | null>(null);
  const { displayName } = useBranding();
  const title = documentTitle(pageTitle, displayName);
  // Headings report on the next tick, so that the page leaving and the next one arriving settle
  // on the newcomer's title.
  const setter = useCallback((next: string | null) => {
    setTimeout(() => setPageTitle(next), 0);
  }, []);

  useEffect(() => {
    document.title = title;
  }, [title]);

  return <PageTitleContext.Provider value={setter}>{children}</PageTitleContext.Provider>;
}

// Sets the page part of the document title while the calling component is shown.
export function usePageTitle(title: string | null | undefined): void {
  useReportPageTitle(title ?? undefined);
}
