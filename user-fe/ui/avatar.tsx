import { cn } from "@/shared/format";
import { IDENTITY_TONES, identityToneIndex, initialsOf } from "./initials";

export interface AvatarProps {
  name: string;
  size?: "sm" | "md" | "lg";
  tone?: "identity" | "neutral" | "primary";
  className?: string;
}

const SIZES = { sm: "size-7 text-[11px]", md: "size-9 text-xs", lg: "size-11 text-sm" } as const;

export function Avatar({ name, size = "md", tone = "identity", className }: AvatarProps) {
  const toneClass =
    tone === "neutral"
      ? "bg-surface-2 text-muted-fg"
      : tone === "primary"
        ? "bg-primary-soft text-primary-soft-fg"
        : IDENTITY_TONES[identityToneIndex(name)];
  return (
    <span
      aria-hidden="true"
      className={cn(
        "inline-flex shrink-0 select-none items-center justify-center rounded-full font-semibold",
        SIZES[size],
        toneClass,
        className,
      )}
    >
      {initialsOf(name)}
    </span>
  );
}
