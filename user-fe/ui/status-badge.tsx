import type { HTMLAttributes } from "react";
import { cn } from "@/shared/format";
import { STATUS_TONE_CLASSES, statusLook } from "./status-table";

export interface StatusBadgeProps extends HTMLAttributes<HTMLSpanElement> {
  status: string;
}

export function StatusBadge({ status, className, ...props }: StatusBadgeProps) {
  const { tone, label } = statusLook(status);
  return (
    <span
      data-tone={tone}
      className={cn(
        "inline-flex items-center whitespace-nowrap rounded-full px-2.5 py-0.5 text-xs font-medium",
        STATUS_TONE_CLASSES[tone],
        className,
      )}
      {...props}
    >
      {label}
    </span>
  );
}
