"use client";

import { AlertCircle, RotateCw } from "lucide-react";
import { cn } from "@/shared/format";
import { Button } from "./button";
import { useKitOnline, useKitReconnect } from "./connection";
import { UI_TEXTS } from "./texts";

export interface LoadErrorAlertProps {
  label?: string;
  message?: string;
  onRetry?: () => void;
  retryLabel?: string;
  className?: string;
}

function loadErrorText(label: string, online: boolean, retries: boolean): string {
  if (online) return UI_TEXTS.loadFailed(label);
  return UI_TEXTS.loadFailedOffline(label) + (retries ? UI_TEXTS.retriesOnReconnect : "");
}

export function LoadErrorAlert({
  label = UI_TEXTS.defaultLoadLabel,
  message,
  onRetry,
  retryLabel = UI_TEXTS.retry,
  className,
}: LoadErrorAlertProps) {
  const online = useKitOnline();
  useKitReconnect(onRetry ?? null);
  const text = message ?? loadErrorText(label, online, onRetry !== undefined);
  return (
    <div
      role="alert"
      className={cn(
        "flex flex-wrap items-start gap-3 rounded-[var(--radius)] border border-status-rejected/30 bg-status-rejected-bg p-4 text-sm text-status-rejected",
        className,
      )}
    >
      <AlertCircle aria-hidden="true" className="mt-0.5 size-4 shrink-0" />
      <p className="min-w-0 flex-1">{text}</p>
      {onRetry && (
        <Button variant="secondary" size="sm" onClick={onRetry}>
          <RotateCw aria-hidden="true" />
          {retryLabel}
        </Button>
      )}
    </div>
  );
}
