import { buildConfig } from "./build-config";

// Links to the public token pages (a quote, a bank slip) are sent to customers. Inside the
// desktop shell the page's own origin is the app's internal one ("balcora://app"), which no
// customer can open: there the link exists only when the build names the public site.
export const PUBLIC_SITE_NOT_CONFIGURED =
  "O endereço público da loja não foi configurado neste aplicativo, por isso o link não pode ser gerado.";

export type PublicUrl = { url: string; problem: null } | { url: null; problem: string };

function pageOrigin(): string | null {
  if (typeof window === "undefined") return null;
  const insideShell = (window as { __BALCORA_SHELL__?: unknown }).__BALCORA_SHELL__ === true;
  const { protocol, origin } = window.location;
  const reachable = protocol === "https:" || protocol === "http:";
  return insideShell || !reachable ? null : origin;
}

export function publicUrlFrom(siteBase: string | null, path: string): PublicUrl {
  const base = siteBase ?? pageOrigin();
  return base === null ? { url: null, problem: PUBLIC_SITE_NOT_CONFIGURED } : { url: base + path, problem: null };
}

export function publicUrl(path: string): PublicUrl {
  return publicUrlFrom(buildConfig.storeSiteUrl, path);
}
