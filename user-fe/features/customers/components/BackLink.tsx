import { ArrowLeft } from "lucide-react";
import Link from "next/link";
import { routes } from "@/shared/routes";
import { CUSTOMER_TEXTS as T } from "../texts";

export function BackLink() {
  return (
    <Link href={routes.customers.list} className="inline-flex items-center gap-1 text-sm text-muted-fg hover:text-foreground">
      <ArrowLeft className="size-4" />
      {T.back}
    </Link>
  );
}
