"use client";

import { useId, type ReactElement } from "react";
import { Input, type InputProps } from "./input";

export interface NumberInputShellProps extends InputProps {
  problem: string | null;
}

// A number field with its refusal under it. The wrapper is always there, so the input is never
// remounted (and never loses the caret) when a message comes or goes.
export function NumberInputShell({ problem, className, ...props }: NumberInputShellProps): ReactElement {
  const messageId = useId();
  const describedBy = problem ? [props["aria-describedby"], messageId].filter(Boolean).join(" ") : props["aria-describedby"];
  return (
    <span className="flex min-w-0 flex-1 flex-col gap-1">
      <Input {...props} className={className} aria-invalid={problem ? true : props["aria-invalid"]} aria-describedby={describedBy} />
      {problem && (
        <span id={messageId} role="alert" className="text-xs text-status-rejected">
          {problem}
        </span>
      )}
    </span>
  );
}
