"use client";

import Link from "next/link";
import { useState, type ReactNode } from "react";
import { Wallet } from "lucide-react";
import { routes } from "@/shared/routes";
import { buttonVariants, LoadingState, useLatestLoad } from "@/ui";
import { askFinanceSetup, financeSeenStarted } from "../started";
import { NOT_STARTED_TEXTS as T } from "../texts";

// The finance pages past the summary read what the set-up started: before it, the back-end refuses
// them (409) and each page would only say that it could not load. This says where to start
// instead; when the set-up cannot be read, the page runs and shows its own load error.
// Once this tab has seen the finance started, the page runs at once and its requests leave beside
// the set-up's, rather than one round trip later.
export function FinanceStartedGate({ children }: { children: ReactNode }) {
  const [seenStarted] = useState(financeSeenStarted);
  const { state } = useLatestLoad("setup", askFinanceSetup, { delay: "now" });
  if (state.status === "ready" && !state.value.configured) return <FinanceNotStarted />;
  if (state.status === "loading" && !seenStarted) return <LoadingState />;
  return <>{children}</>;
}

function FinanceNotStarted() {
  return (
    <div className="flex min-h-[50vh] flex-col items-center justify-center gap-3 text-center">
      <span className="text-muted [&_svg]:size-10">
        <Wallet aria-hidden />
      </span>
      <h1 className="text-lg font-semibold text-foreground">{T.title}</h1>
      <p className="max-w-md text-sm text-muted">{T.hint}</p>
      <Link href={routes.financeiro.resumo} className={buttonVariants({ size: "sm" })}>
        {T.start}
      </Link>
    </div>
  );
}
