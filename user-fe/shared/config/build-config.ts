// Values fixed when the interface is built. Next.js replaces each `process.env.NEXT_PUBLIC_…`
// reference below with its text at build time, so they must stay written out in full.
// This module is a leaf: it imports nothing, so every layer may read it without a cycle.

// The stand-in back-end of the demo (backend-stub), started on its default port.
export const DEMO_API_BASE_URL = "http://127.0.0.1:3086/api/v1";

export interface BuildEnvironment {
  apiBaseUrl?: string;
  pinnedStoreSlug?: string;
  storeSiteUrl?: string;
  devTools?: string;
}

export interface BuildConfig {
  apiBaseUrl: string;
  pinnedStoreSlug: string | null;
  multiStore: boolean;
  storeSiteUrl: string | null;
  devToolsEnabled: boolean;
}

export function normalizeSlug(slug: string | null | undefined): string | null {
  const normalized = (slug ?? "").trim().toLowerCase();
  return normalized === "" ? null : normalized;
}

export function resolveStoreSlug(pinnedSlug: string | null, slug: string | null | undefined): string | null {
  return pinnedSlug ?? normalizeSlug(slug);
}

function withoutTrailingSlashes(url: string): string {
  return url.trim().replace(/\/+$/, "");
}

export function readBuildConfig(env: BuildEnvironment): BuildConfig {
  const pinnedStoreSlug = normalizeSlug(env.pinnedStoreSlug);
  const storeSiteUrl = withoutTrailingSlashes(env.storeSiteUrl ?? "");
  return {
    apiBaseUrl: withoutTrailingSlashes(env.apiBaseUrl ?? "") || DEMO_API_BASE_URL,
    pinnedStoreSlug,
    multiStore: pinnedStoreSlug === null,
    storeSiteUrl: storeSiteUrl === "" ? null : storeSiteUrl,
    devToolsEnabled: env.devTools === "1" || env.devTools === "true",
  };
}

export const buildConfig: BuildConfig = readBuildConfig({
  apiBaseUrl: process.env.NEXT_PUBLIC_API_BASE_URL,
  pinnedStoreSlug: process.env.NEXT_PUBLIC_PINNED_STORE_SLUG,
  storeSiteUrl: process.env.NEXT_PUBLIC_STORE_SITE_URL,
  devTools: process.env.NEXT_PUBLIC_DEV_TOOLS,
});

export const { apiBaseUrl, pinnedStoreSlug, multiStore, devToolsEnabled } = buildConfig;
