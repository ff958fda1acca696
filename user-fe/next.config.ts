import type { NextConfig } from "next";

// The interface ships as a static export embedded in the desktop executable: every route is a
// folder with its own index.html, so the shell's asset server can answer "/route/" and "/route".
const nextConfig: NextConfig = {
  output: "export",
  trailingSlash: true,
  images: { unoptimized: true },
  poweredByHeader: false,
};

export default nextConfig;
