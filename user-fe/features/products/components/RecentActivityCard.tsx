"use client";

import { formatDateTime } from "@/shared/format";
import { Card, CardContent, CardHeader, CardTitle, LoadingState, StatusBadge } from "@/ui";
import type { InventoryMovement } from "@/shared/records";
import { movementLine } from "../activity-rules";
import { FORM_TEXTS as T } from "../form-texts";

export function RecentActivityCard({ movements, unit }: { movements: InventoryMovement[] | null; unit: string }) {
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.activityCard}</CardTitle>
      </CardHeader>
      <CardContent>
        {movements === null ? (
          <LoadingState size="inline" />
        ) : movements.length === 0 ? (
          <p className="text-sm text-muted">{T.noActivity}</p>
        ) : (
          <ul className="space-y-3">
            {movements.map((movement) => (
              <li key={movement.id} className="text-sm" data-testid="activity-entry">
                <div className="flex items-center gap-2">
                  <StatusBadge status={movement.type} />
                  <span>{movementLine(movement, unit)}</span>
                </div>
                <p className="mt-0.5 text-xs text-muted">{formatDateTime(movement.date)}</p>
              </li>
            ))}
          </ul>
        )}
      </CardContent>
    </Card>
  );
}
