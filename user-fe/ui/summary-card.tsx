import type { ReactNode } from "react";
import { cn } from "@/shared/format";
import { Card, CardContent, CardHeader, CardTitle } from "./card";

// The side card of a record's page (a sale, a quote being edited, a service order): a title,
// then its figures and actions stacked.
export function SummaryCard({ title, children }: { title: ReactNode; children: ReactNode }) {
  return (
    <Card>
      <CardHeader>
        <CardTitle>{title}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-4">{children}</CardContent>
    </Card>
  );
}

export interface SummaryRowProps {
  label: ReactNode;
  children: ReactNode;
  // The row that closes the figures (the total): larger, its label not muted.
  strong?: boolean;
}

// One label–value line of a summary. Baseline-aligned, so a badge or a value wrapping onto more
// lines still reads against its label's first line.
export function SummaryRow({ label, children, strong = false }: SummaryRowProps) {
  return (
    <div className={cn("flex items-baseline justify-between gap-3", strong ? "text-xl font-semibold" : "text-sm")}>
      <span className={strong ? undefined : "text-muted"}>{label}</span>
      <span className="text-right tabular-nums">{children}</span>
    </div>
  );
}
