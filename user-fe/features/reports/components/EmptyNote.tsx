import type { LucideIcon } from "lucide-react";

// An empty panel in words, with its icon.
export function EmptyNote({ icon: Icon, text }: { icon: LucideIcon; text: string }) {
  return (
    <div className="flex flex-col items-center justify-center gap-2 py-8 text-sm text-muted">
      <Icon aria-hidden="true" className="size-6" />
      <p>{text}</p>
    </div>
  );
}
