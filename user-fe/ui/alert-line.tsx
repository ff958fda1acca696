import type { ReactNode } from "react";
import { cn } from "@/shared/format";

export interface AlertLineProps {
  children?: ReactNode;
  // An action beside the text, such as "Recarregar".
  action?: ReactNode;
  className?: string;
}

// One refusal or failure of the page, said in a line; nothing when there is nothing to say.
export function AlertLine({ children, action, className }: AlertLineProps) {
  if (children === null || children === undefined || children === "" || children === false) return null;
  return (
    <div role="alert" className={cn("flex flex-wrap items-center gap-3 rounded-md bg-status-rejected-bg px-3 py-2 text-sm text-status-rejected", className)}>
      <span className="min-w-0 flex-1">{children}</span>
      {action}
    </div>
  );
}
