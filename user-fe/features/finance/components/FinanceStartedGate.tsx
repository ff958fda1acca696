"use client";

import Link from "next/link";
import type { ReactNode } from "react";
import { Wallet } from "lucide-react";
import { routes } from "@/shared/routes";
import { buttonVariants, LoadingState, useLatestLoad } from "@/ui";
import { financeApi } from "../api";
import { NOT_STARTED_TEXTS as T } from "../texts";

// The finance pages past the summary read what the set-up started: before it, the back-end refuses
// them (409) and each page would only say that it could not load. This says where to start
// instead; when the set-up cannot be read, the page runs and shows its own load error.
// The page is mounted, hidden, while the set-up is asked, so its own requests leave beside it
// rather than one round trip later; it shows once the set-up says the finance is started.
export function FinanceStartedGate({ children }: { children: ReactNode }) {
  const { state } = useLatestLoad("setup", () => financeApi.getFinanceSetup(), { delay: "now" });
  if (state.status === "ready" && !state.value.configured) return <FinanceNotStarted />;
  const waiting = state.status === "loading";
  return (
    <>
      {waiting && <LoadingState />}
      <div hidden={waiting}>{children}</div>
    </>
  );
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
