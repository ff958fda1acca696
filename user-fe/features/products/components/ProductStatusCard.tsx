"use client";

import { cn } from "@/shared/format";
import { Card, CardContent, CardHeader, CardTitle, FormField } from "@/ui";
import { FORM_TEXTS as T } from "../form-texts";
import type { ProductFormCardProps } from "./form-context";

// Saved with the rest of the form; the red frame follows the checkbox, not the saved record.
export function ProductStatusCard({ form, idPrefix }: ProductFormCardProps) {
  const active = form.watch("active");
  return (
    <Card className={cn(!active && "border-status-rejected")}>
      <CardHeader>
        <CardTitle>{T.statusCard}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-2">
        {!active && <p className="text-sm text-status-rejected">{T.inactiveNote}</p>}
        <FormField field={{ name: "active", label: T.activeCheckbox, idPrefix, type: "checkbox" }} registration={form.register("active")} />
        <p className="text-xs text-muted">{T.activeHint}</p>
      </CardContent>
    </Card>
  );
}
