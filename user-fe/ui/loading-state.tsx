import { cn } from "@/shared/format";
import { Spinner } from "./spinner";
import { UI_TEXTS } from "./texts";

export interface LoadingStateProps {
  label?: string;
  size?: "block" | "inline";
  className?: string;
}

export function LoadingState({ label, size = "block", className }: LoadingStateProps) {
  const text = label ? UI_TEXTS.loadingOf(label) : UI_TEXTS.loading;
  return (
    <div
      role="status"
      aria-live="polite"
      className={cn(
        "flex items-center gap-2 text-sm text-muted",
        size === "block" ? "h-64 w-full justify-center" : "inline-flex",
        className,
      )}
    >
      <Spinner />
      <span>{text}</span>
    </div>
  );
}
