import { Check } from "lucide-react";
import { cn } from "@/shared/format";
import { IMPORT_TEXTS as T } from "../texts";

export type ImportStep = "upload" | "mapping" | "preview" | "done";
const ORDER: readonly ImportStep[] = ["upload", "mapping", "preview", "done"];

export function ImportStepBar({ step }: { step: ImportStep }) {
  const current = ORDER.indexOf(step);
  return (
    <ol className="flex flex-wrap gap-2 text-sm">
      {T.steps.map((label, index) => {
        const done = index < current;
        const active = index === current;
        return (
          <li
            key={label}
            aria-current={active ? "step" : undefined}
            className={cn(
              "inline-flex items-center gap-1 rounded-full px-3 py-1",
              active && "bg-primary text-primary-fg",
              done && "bg-primary-soft text-primary-soft-fg",
              !active && !done && "bg-surface-2 text-muted",
            )}
          >
            {done && <Check aria-hidden="true" className="size-3.5" />}
            {label}
          </li>
        );
      })}
    </ol>
  );
}
