import { formatDateTime } from "@/shared/format";
import { Card, CardContent, CardHeader, CardTitle } from "@/ui";
import type { NfeDraftChange } from "../api";
import { describeDraftChange } from "../rules";
import { NFE_DRAFT_TEXTS as T } from "../texts";

export function NfeDraftHistoryCard({ changes }: { changes: readonly NfeDraftChange[] }) {
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.history}</CardTitle>
      </CardHeader>
      <CardContent>
        <ul aria-label={T.historyLabel} className="space-y-1 text-sm">
          {changes.map((change) => (
            <li key={change.id}>{T.historyLine(describeDraftChange(change), change.userName, formatDateTime(change.createdAt))}</li>
          ))}
        </ul>
      </CardContent>
    </Card>
  );
}
