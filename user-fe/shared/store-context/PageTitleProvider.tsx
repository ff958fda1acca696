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

  // The framework writes the root layout's default title into the head again after a client
  // navigation, possibly after this effect ran: keep the document's title ours. The browser keeps
  // its own form of what it is given (blanks collapsed, control characters turned into blanks), so
  // the title is compared with what the browser made of the last write, never with the wanted
  // text: a name with two blanks would otherwise be written again by every write's own mutation.
  useEffect(() => {
    let written: string | null = null;
    const keepTitle = () => {
      if (written !== null && document.title === written) return;
      document.title = title;
      written = document.title;
    };
    keepTitle();
    const observer = new MutationObserver(keepTitle);
    observer.observe(document.head, { childList: true, subtree: true, characterData: true });
    return () => observer.disconnect();
  }, [title]);

  return <PageTitleContext.Provider value={setter}>{children}</PageTitleContext.Provider>;
}

// Sets the page part of the document title while the calling component is shown.
export function usePageTitle(title: string | null | undefined): void {
  useReportPageTitle(title ?? undefined);
}
