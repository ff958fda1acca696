// The look shared by every text-like control (Input, Textarea, Select and the masked and number
// fields built on Input).
export const inputClassName =
  "flex h-10 w-full rounded-[var(--radius-sm)] border border-border bg-surface px-3 text-sm text-foreground placeholder:text-muted focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary focus-visible:border-primary disabled:cursor-not-allowed disabled:opacity-50 aria-[invalid=true]:border-status-rejected";
