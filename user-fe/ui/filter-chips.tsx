import { cn } from "@/shared/format";

interface FilterChip {
  label: string;
  active?: boolean;
  danger?: boolean;
  count?: number;
}

export interface FilterChipsProps {
  chips: readonly FilterChip[];
  onSelect: (label: string) => void;
  className?: string;
}

export function FilterChips({ chips, onSelect, className }: FilterChipsProps) {
  return (
    <div className={cn("flex flex-wrap gap-2", className)}>
      {chips.map((chip) => (
        <button
          key={chip.label}
          type="button"
          aria-pressed={chip.active ?? false}
          onClick={() => onSelect(chip.label)}
          className={cn(
            "inline-flex cursor-pointer items-center gap-1.5 rounded-full border px-3 py-1 text-sm font-medium transition-colors focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary",
            !chip.active && "border-border bg-surface text-muted-fg hover:bg-surface-2",
            chip.active && !chip.danger && "border-transparent bg-primary-soft text-primary-soft-fg",
            chip.active && chip.danger && "border-transparent bg-status-rejected-bg text-status-rejected",
          )}
        >
          {chip.label}
          {chip.count !== undefined && (
            <span className="inline-flex min-w-5 items-center justify-center rounded-full bg-surface-2 px-1.5 text-xs text-foreground">
              {chip.count}
            </span>
          )}
        </button>
      ))}
    </div>
  );
}
