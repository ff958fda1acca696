export const brandConstants = {
  defaultPrimaryColor: "#0F766E",
  // Appended to the icon's URL so that a new icon defeats stale caches.
  iconVersion: "balcora-1",
  productName: "Balcora",
  brandLine: "Balcora, por Tresko Zidivoderi",
  productSite: "https://balcora.com.br",
} as const;

export const iconUrl = `/icon.svg?v=${brandConstants.iconVersion}`;

export function productSiteHost(): string {
  return new URL(brandConstants.productSite).host;
}
