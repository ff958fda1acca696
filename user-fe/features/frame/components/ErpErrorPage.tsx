"use client";

import Link from "next/link";
import { TriangleAlert } from "lucide-react";
import { routes, ROUTE_TEXTS as T } from "@/shared/routes";
import { Button, buttonVariants } from "@/ui";

// Shown inside the frame when a signed-in page fails; the frame around it stays.
export function ErpErrorPage({ reset }: { reset: () => void }) {
  return (
    <div className="flex min-h-[50vh] flex-col items-center justify-center gap-3 text-center">
      <TriangleAlert aria-hidden="true" className="size-10 text-status-pending" />
      <h2 className="text-lg font-semibold text-foreground">{T.erpError}</h2>
      <p className="max-w-md text-sm text-muted">{T.erpErrorHint}</p>
      <div className="flex gap-2">
        <Button size="sm" onClick={reset}>
          {T.tryAgain}
        </Button>
        <Link href={routes.dashboard} className={buttonVariants({ variant: "secondary", size: "sm" })}>
          {T.goHome}
        </Link>
      </div>
    </div>
  );
}
