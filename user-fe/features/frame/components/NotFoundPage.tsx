import Link from "next/link";
import { Compass } from "lucide-react";
import { routes, ROUTE_TEXTS as T } from "@/shared/routes";
import { buttonVariants } from "@/ui";

export function NotFoundPage() {
  return (
    <div className="flex h-full min-h-[60vh] flex-col items-center justify-center gap-3 p-6 text-center">
      <Compass aria-hidden="true" className="size-10 text-muted" />
      <h1 className="text-xl font-semibold text-foreground">{T.notFound}</h1>
      <p className="text-sm text-muted">{T.notFoundHint}</p>
      <Link href={routes.dashboard} className={buttonVariants({ size: "sm" })}>
        {T.goHome}
      </Link>
    </div>
  );
}
