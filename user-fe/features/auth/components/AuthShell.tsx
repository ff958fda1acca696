"use client";

import { ShieldCheck, Store } from "lucide-react";
import type { ReactNode } from "react";
import { usePageTitle, useBranding } from "@/shared/store-context";
import { AUTH_TEXTS as T } from "../texts";

// The frame of the sign-in pages: the brand panel on wide screens, the page's content beside it.
export function AuthShell({ children }: { children: ReactNode }) {
  usePageTitle(T.pageTitle);
  // The last store signed in on this computer (a many-store build caches it), else the product.
  const { tradeName } = useBranding();
  return (
    <div className="flex min-h-screen bg-background text-foreground">
      <aside
        className="hidden w-[380px] shrink-0 flex-col justify-between p-8 text-white lg:flex"
        style={{ background: "linear-gradient(to bottom right, var(--primary), color-mix(in srgb, var(--primary) 70%, black))" }}
      >
        <div className="flex items-center gap-2 font-semibold">
          <Store aria-hidden="true" className="size-6" />
          <span>{tradeName}</span>
        </div>
        <div className="flex flex-col gap-3">
          <h2 className="text-2xl font-semibold">{T.brandHeading}</h2>
          <p className="text-sm opacity-90">{T.brandText}</p>
          <span className="inline-flex w-fit items-center gap-1.5 rounded-full bg-white/15 px-3 py-1 text-xs">
            <ShieldCheck aria-hidden="true" className="size-3.5" />
            <strong>{T.lgpd}</strong> {T.lgpdText}
          </span>
        </div>
        <p className="text-xs opacity-80">Balcora</p>
      </aside>
      <main className="flex flex-1 flex-col items-center justify-center p-6">
        <div className="w-full max-w-[380px]">{children}</div>
        <p className="mt-8 text-xs text-muted lg:hidden">Balcora</p>
      </main>
    </div>
  );
}
