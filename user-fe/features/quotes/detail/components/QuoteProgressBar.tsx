import { Check } from "lucide-react";
import { cn } from "@/shared/format";
import type { Quote } from "../../records";
import { quoteProgress } from "../rules";
import { QUOTE_DETAIL_TEXTS as T } from "../texts";

function Notice({ title, body }: { title: string; body: string }) {
  return (
    <div role="status" className="rounded-md border border-status-rejected/30 bg-status-rejected-bg p-4 text-status-rejected">
      <p className="font-semibold">{title}</p>
      <p className="text-sm">{body}</p>
    </div>
  );
}

export function QuoteProgressBar({ quote }: { quote: Quote }) {
  if (quote.status === "rejected") return <Notice title={T.rejectedTitle} body={T.rejectedBody} />;
  if (quote.status === "expired") return <Notice title={T.expiredTitle} body={T.expiredBody} />;
  const progress = quoteProgress(quote);
  if (!progress) return null;
  return (
    <div className="space-y-2">
      <ol className="flex flex-wrap gap-2" aria-label="Etapas do orçamento">
        {progress.steps.map((step) => (
          <li
            key={step.label}
            data-state={step.state}
            aria-current={step.state === "current" ? "step" : undefined}
            className={cn(
              "inline-flex items-center gap-1 rounded-full px-3 py-1 text-sm",
              step.state === "done" && "bg-status-authorized-bg text-status-authorized",
              step.state === "current" && "bg-primary text-primary-fg",
              step.state === "todo" && "bg-surface-2 text-muted-fg",
            )}
          >
            {step.state === "done" && <Check aria-hidden="true" className="size-4" />}
            {step.label}
          </li>
        ))}
      </ol>
      <p className="text-sm text-muted-fg">{progress.nextStep}</p>
    </div>
  );
}
