import Link from "next/link";
import type { ReactNode } from "react";
import { buttonVariants } from "@/ui";
import { routes } from "./routes";
import { ROUTE_TEXTS as T } from "./texts";

// The centred notice a guard shows in place of its page.
export function GateNotice({ icon, title, hint }: { icon: ReactNode; title: string; hint: string }) {
  return (
    <div className="flex min-h-[50vh] flex-col items-center justify-center gap-3 text-center">
      <span className="text-muted [&_svg]:size-10">{icon}</span>
      <h2 className="text-lg font-semibold text-foreground">{title}</h2>
      <p className="max-w-md text-sm text-muted">{hint}</p>
      <Link href={routes.dashboard} className={buttonVariants({ variant: "secondary", size: "sm" })}>
        {T.backHome}
      </Link>
    </div>
  );
}
