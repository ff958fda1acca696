import type { BillingProvider } from "@/features/billing";
import { HELP_TEXTS } from "../tab-texts";

// The how-to for the bank shown, folded until asked for.
export function BillingHelpCard({ provider }: { provider: BillingProvider }) {
  const help = HELP_TEXTS[provider];
  return (
    <details className="rounded-[var(--radius)] border border-border bg-surface p-5 text-sm shadow-sm">
      <summary className="cursor-pointer font-semibold">{help.title}</summary>
      <ol className="mt-3 flex list-decimal flex-col gap-2 pl-5">
        {help.steps.map((step, index) => (
          <li key={index}>{step.map((run, at) => (typeof run === "string" ? run : <strong key={at}>{run.bold}</strong>))}</li>
        ))}
      </ol>
    </details>
  );
}
