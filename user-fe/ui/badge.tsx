import type { HTMLAttributes } from "react";
import { cn } from "@/shared/format";
import { badgeVariants, type BadgeVariantProps } from "./badge-variants";

export interface BadgeProps extends HTMLAttributes<HTMLSpanElement>, BadgeVariantProps {}

export function Badge({ className, variant, ...props }: BadgeProps) {
  return <span className={cn(badgeVariants({ variant }), className)} {...props} />;
}
Badge.displayName = "Badge";
