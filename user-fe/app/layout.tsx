import type { Metadata } from "next";
import { GeistMono } from "geist/font/mono";
import { GeistSans } from "geist/font/sans";
import type { ReactNode } from "react";
import { PlatformBoot } from "@/shared/platform";
import { Providers } from "./providers";
import "./globals.css";

export const metadata: Metadata = {
  title: "Balcora · Sua loja não para",
};

export default function RootLayout({ children }: { children: ReactNode }) {
  return (
    <html lang="pt-BR" className={`${GeistSans.variable} ${GeistMono.variable}`}>
      <body className="font-sans">
        <PlatformBoot />
        <Providers>{children}</Providers>
      </body>
    </html>
  );
}
