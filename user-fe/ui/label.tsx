import type { LabelHTMLAttributes } from "react";
import { cn } from "@/shared/format";

export function Label({ className, ...props }: LabelHTMLAttributes<HTMLLabelElement>) {
  return <label className={cn("text-sm font-medium leading-none text-foreground", className)} {...props} />;
}
Label.displayName = "Label";
