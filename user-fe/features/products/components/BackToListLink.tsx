import { ArrowLeft } from "lucide-react";
import Link from "next/link";
import { routes } from "@/shared/routes";

export function BackToListLink({ label }: { label: string }) {
  return (
    <Link href={routes.products.list} className="inline-flex items-center gap-1 text-sm text-muted-fg hover:text-foreground">
      <ArrowLeft className="size-4" />
      {label}
    </Link>
  );
}
