import type { Metadata } from "next";
import type { ReactNode } from "react";
import { PlatformBoot } from "@/shared/platform";

export const metadata: Metadata = {
  title: "Balcora · Sua loja não para",
};

export default function RootLayout({ children }: { children: ReactNode }) {
  return (
    <html lang="pt-BR">
      <body>
        <PlatformBoot />
        {children}
      </body>
    </html>
  );
}
