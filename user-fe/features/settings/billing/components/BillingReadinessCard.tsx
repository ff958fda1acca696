import { AlertCircle, AlertTriangle, CheckCircle2 } from "lucide-react";
import Link from "next/link";
import { routes } from "@/shared/routes";
import { Card, CardContent } from "@/ui";
import type { BillingReadiness } from "@/features/billing";
import { READINESS_TEXTS as T } from "../tab-texts";

const ICONS = {
  valid: <CheckCircle2 aria-hidden className="h-4 w-4 shrink-0 text-status-authorized" />,
  warning: <AlertTriangle aria-hidden className="h-4 w-4 shrink-0 text-status-pending" />,
  missing: <AlertCircle aria-hidden className="h-4 w-4 shrink-0 text-status-rejected" />,
};

// What the store still lacks to issue a boleto, item by item.
export function BillingReadinessCard({ readiness }: { readiness: BillingReadiness }) {
  return (
    <Card>
      <CardContent className="flex flex-col gap-3">
        <h2 className="flex items-center gap-2 text-base font-semibold">
          {readiness.ready ? ICONS.valid : <AlertCircle aria-hidden className="h-4 w-4 text-status-pending" />}
          {readiness.ready ? T.ready : T.notReady}
        </h2>
        <ul className="flex flex-col gap-2">
          {readiness.items.map((item) => (
            <li key={item.key} className="flex gap-2 text-sm">
              {item.status === "valid" ? ICONS.valid : item.status === "warning" ? ICONS.warning : ICONS.missing}
              <div className="flex flex-col">
                <span>
                  {item.label}
                  <span className="sr-only"> ({T.status[item.status] ?? T.status.missing})</span>
                </span>
                {item.detail && <span className="text-muted">{item.detail}</span>}
                {item.key === "certificate" && item.status !== "valid" && item.href && (
                  <Link className="underline" href={routes.settingsTab("empresa")}>
                    {T.resolve}
                  </Link>
                )}
              </div>
            </li>
          ))}
        </ul>
      </CardContent>
    </Card>
  );
}
