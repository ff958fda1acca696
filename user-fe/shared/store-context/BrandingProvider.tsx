"use client";

import { createContext, useContext, useEffect, useState, type ReactNode } from "react";
import { apiJson, apiPath } from "@/shared/api";
import { LOCAL_KEYS, multiStore, pinnedStoreSlug, resolveStoreSlug } from "@/shared/config";
import { useAuth } from "@/shared/session";
import { brandConstants } from "./brand";
import { brandTextColours, parseColour, type Rgb } from "./brand-colour";
import type { Branding } from "./records";
import { DEFAULT_BRANDING, parseCachedBranding } from "./rules";

const BrandingContext = createContext<Branding>(DEFAULT_BRANDING);

// The slug can come from what someone typed on the sign-in page: as one encoded segment it can
// only ever name a store, never climb to another endpoint ("../auth/logout") or add a query.
export function brandingPath(slug: string): string {
  return apiPath`/stores/${slug}/branding`;
}

// A colour the parser does not read (a colour name, hsl()) is resolved by the browser itself.
function resolveColour(color: string): Rgb | null {
  const parsed = parseColour(color);
  if (parsed !== null || typeof document === "undefined") return parsed;
  const probe = document.createElement("span");
  probe.style.color = color;
  if (probe.style.color === "") return null;
  document.body.appendChild(probe);
  const computed = getComputedStyle(probe).color;
  probe.remove();
  return parseColour(computed);
}

// The text colours on the store's colour follow it, so a light colour gets dark text.
export function applyPrimaryColor(color: string | null): void {
  const primary = color ?? brandConstants.defaultPrimaryColor;
  const root = document.documentElement.style;
  root.setProperty("--primary", primary);
  const rgb = resolveColour(primary);
  if (rgb === null) {
    // Not a colour at all: the style sheet's own text colours stay.
    root.removeProperty("--primary-fg");
    root.removeProperty("--primary-soft-fg");
    root.removeProperty("--primary-text");
    return;
  }
  const text = brandTextColours(rgb);
  root.setProperty("--primary-fg", text.onPrimary);
  root.setProperty("--primary-soft-fg", text.onSoft);
  root.setProperty("--primary-text", text.onSurface);
}

function readCachedBranding(): Branding | null {
  try {
    return parseCachedBranding(window.localStorage.getItem(LOCAL_KEYS.branding));
  } catch {
    return null;
  }
}

function cacheBranding(branding: Branding): void {
  try {
    window.localStorage.setItem(LOCAL_KEYS.branding, JSON.stringify(branding));
  } catch {
    // Without storage the next start shows the product's own look until the answer comes.
  }
}

export function BrandingProvider({ children }: { children: ReactNode }) {
  const { user } = useAuth();
  const [branding, setBranding] = useState<Branding>(DEFAULT_BRANDING);
  const slug = resolveStoreSlug(pinnedStoreSlug, user?.storeSlug);

  useEffect(() => {
    if (!multiStore) return;
    const pending = setTimeout(() => {
      const cached = readCachedBranding();
      if (cached === null) return;
      setBranding(cached);
      applyPrimaryColor(cached.primaryColor);
    }, 0);
    return () => clearTimeout(pending);
  }, []);

  // Not useLatestLoad: the answer paints the colour and is cached, and a failure keeps what the cache showed.
  useEffect(() => {
    if (slug === null) return;
    let cancelled = false;
    // A slug that cannot be a path segment ("." or "..") fails like an unknown store.
    Promise.resolve()
      .then(() => apiJson<Branding>(brandingPath(slug), undefined, { publicEndpoint: true }))
      .then(
      (answer) => {
        if (cancelled) return;
        setBranding(answer);
        applyPrimaryColor(answer.primaryColor);
        if (multiStore) cacheBranding(answer);
      },
      () => {
        // A failing branding request never shows an error; a pinned build falls back to the
        // product colour, a many-store build keeps what it shows.
        if (!cancelled && !multiStore) applyPrimaryColor(null);
      },
    );
    return () => {
      cancelled = true;
    };
  }, [slug]);

  return <BrandingContext.Provider value={branding}>{children}</BrandingContext.Provider>;
}

export function useBranding(): Branding {
  return useContext(BrandingContext);
}
