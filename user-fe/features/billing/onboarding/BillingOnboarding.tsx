"use client";

import { CheckCircle2, Circle } from "lucide-react";
import Link from "next/link";
import { type MouseEvent } from "react";
import { cn } from "@/shared/format";
import { Button, Card, CardContent, useLatestLoad } from "@/ui";
import { billingApi } from "@/features/billing/api";
import type { BillingOnboardingState } from "@/features/billing/records";
import { scrollToAnchor } from "./anchor";
import { onboardingAction, type OnboardingLink } from "./onboarding-actions";
import { ONBOARDING_TEXTS as T } from "./onboarding-texts";

export interface BillingOnboardingProps {
  // Given by pages that let the user hide the checklist; the settings tab gives none.
  onDismiss?: () => void;
  // Raised by the page after anything that may have completed a step.
  reloadKey?: number;
  className?: string;
}

function StepLink({ link, primary }: { link: OnboardingLink; primary: boolean }) {
  // The agreement card may be on this very page: scroll to it instead of navigating.
  const onClick = (event: MouseEvent) => {
    if (link.anchor && scrollToAnchor(link.anchor)) event.preventDefault();
  };
  return (
    <Button asChild size="sm" variant={primary ? "default" : "outline"}>
      <Link href={link.href} onClick={onClick}>
        {link.label}
      </Link>
    </Button>
  );
}

// The checklist from the agreement to the first real boleto; hidden once it is complete and
// whenever its state cannot be read.
export function BillingOnboarding({ onDismiss, reloadKey = 0, className }: BillingOnboardingProps) {
  const { state: onboarding } = useLatestLoad(String(reloadKey), () => billingApi.getBillingOnboarding(), { delay: "now", keepShown: true });
  const state: BillingOnboardingState | null = onboarding.status === "ready" ? onboarding.value : null;

  if (!state || state.completed) return null;
  const action = onboardingAction(state.currentKey, state.provider);

  return (
    <Card className={className}>
      <CardContent className="flex flex-col gap-4">
        <div className="flex items-start justify-between gap-3">
          <div>
            <h2 className="text-base font-semibold">{T.title}</h2>
            <p className="text-sm text-muted">{T.progress(state.doneCount, state.total)}</p>
          </div>
          {onDismiss && (
            <Button type="button" size="sm" variant="ghost" aria-label={T.hideLabel} onClick={onDismiss}>
              {T.hide}
            </Button>
          )}
        </div>
        <div role="progressbar" aria-label={T.progressLabel} aria-valuemin={0} aria-valuemax={state.total} aria-valuenow={state.doneCount} className="flex gap-1">
          {state.steps.map((step) => (
            <span key={step.key} className={cn("h-1.5 flex-1 rounded-full", step.done ? "bg-primary" : "bg-border")} />
          ))}
        </div>
        <ol className="flex flex-col gap-2">
          {state.steps.map((step, index) => {
            const current = step.key === state.currentKey;
            return (
              <li key={step.key} aria-current={current ? "step" : undefined} className={cn("flex gap-2 rounded-md p-2", current && "bg-primary/10")}>
                {step.done ? <CheckCircle2 aria-hidden className="mt-0.5 h-4 w-4 text-status-authorized" /> : <Circle aria-hidden className="mt-0.5 h-4 w-4 text-muted" />}
                <div className="flex flex-col gap-2">
                  <span className={cn("text-sm", current && "font-medium")}>
                    {T.stepLabel(index + 1, step.label)}
                    <span className="sr-only">{step.done ? T.done : current ? T.current : T.pending}</span>
                  </span>
                  {step.detail && (current || !step.done) && <span className="text-xs text-muted">{step.detail}</span>}
                  {current && action && (
                    <div className="flex flex-wrap gap-2">
                      <StepLink link={action.main} primary />
                      {action.second && <StepLink link={action.second} primary={false} />}
                    </div>
                  )}
                </div>
              </li>
            );
          })}
        </ol>
      </CardContent>
    </Card>
  );
}
