"use client";

import { useRouter } from "next/navigation";
import { Button } from "@/ui";
import { POS_TEXTS } from "../texts";

// The cart lives in the provider above this screen, so it outlives the failure.
export function PosErrorPage({ reset }: { reset: () => void }) {
  const router = useRouter();
  return (
    <div role="alert" className="mx-auto max-w-md space-y-3 py-16 text-center">
      <h1 className="text-xl font-semibold">{POS_TEXTS.crashTitle}</h1>
      <p className="text-sm font-medium">{POS_TEXTS.crashCartKept}</p>
      <p className="text-sm text-muted">{POS_TEXTS.crashHint}</p>
      <div className="flex justify-center gap-2 pt-2">
        <Button onClick={reset}>{POS_TEXTS.crashReload}</Button>
        <Button variant="secondary" onClick={() => router.push("/dashboard")}>
          {POS_TEXTS.crashLeave}
        </Button>
      </div>
    </div>
  );
}
