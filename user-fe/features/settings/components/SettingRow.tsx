import type { ReactNode } from "react";

// A labelled setting with its explanation and its control on the right.
export function SettingRow({ label, description, labelId, children }: { label: string; description?: string; labelId: string; children: ReactNode }) {
  return (
    <div className="flex items-start justify-between gap-4 border-b border-border py-3 last:border-b-0">
      <div className="min-w-0">
        <p id={labelId} className="text-sm font-medium">
          {label}
        </p>
        {description !== undefined && <p className="text-sm text-muted">{description}</p>}
      </div>
      <div className="shrink-0">{children}</div>
    </div>
  );
}
