import type { MetadataRoute } from "next";

export const dynamic = "force-static";

export default function manifest(): MetadataRoute.Manifest {
  return {
    name: "Balcora",
    short_name: "Balcora",
    description: "Vendas, produtos e estoque no mesmo lugar",
    start_url: "/",
    scope: "/",
    display: "standalone",
    background_color: "#f7f9f8",
    theme_color: "#0F766E",
    lang: "pt-BR",
    icons: [
      { src: "/icon.svg?v=balcora-1", sizes: "any", type: "image/svg+xml" },
      { src: "/icon-192.png?v=balcora-1", sizes: "192x192", type: "image/png" },
      { src: "/icon-512.png?v=balcora-1", sizes: "512x512", type: "image/png" },
    ],
  };
}
