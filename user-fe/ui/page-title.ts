"use client";

import { createContext, useContext, useEffect } from "react";

// The page heading also names the browser tab. The kit does not own the document title: whoever
// does (the branding and title provider) supplies this setter; without one, headings name nothing.
export type PageTitleSetter = (title: string | null) => void;

export const PageTitleContext = createContext<PageTitleSetter | null>(null);

export function useReportPageTitle(title: string | undefined): void {
  const setTitle = useContext(PageTitleContext);
  useEffect(() => {
    if (!setTitle || !title) return;
    setTitle(title);
    return () => setTitle(null);
  }, [setTitle, title]);
}
