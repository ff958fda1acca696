import type { ReactNode } from "react";

// The thin strip above the header that carries a banner's one sentence and its button.
export function UpdateStrip({ icon, children, action }: { icon: ReactNode; children: ReactNode; action?: ReactNode }) {
  return (
    <div role="status" className="flex flex-wrap items-center gap-3 border-b border-border bg-primary-soft px-4 py-2 text-sm text-primary-soft-fg">
      <span aria-hidden="true">{icon}</span>
      <p className="min-w-0 flex-1">{children}</p>
      {action}
    </div>
  );
}
