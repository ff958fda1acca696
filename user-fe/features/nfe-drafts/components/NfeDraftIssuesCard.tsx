import { cn } from "@/shared/format";
import { Card, CardContent, CardHeader, CardTitle } from "@/ui";
import type { NfeDraftIssue } from "../api";
import { NFE_ISSUE_KINDS } from "../rules";
import { NFE_DRAFT_TEXTS as T } from "../texts";

export function NfeDraftIssuesCard({ issues }: { issues: readonly NfeDraftIssue[] }) {
  const blocking = issues.filter((issue) => issue.blocking).length;
  return (
    <Card>
      <CardHeader>
        <CardTitle>
          {T.issues}
          {blocking > 0 && <span className="ml-1 text-sm font-normal text-status-rejected">{T.blockingCount(blocking)}</span>}
        </CardTitle>
      </CardHeader>
      <CardContent className="space-y-3 text-sm">
        <p className="text-muted">{T.savable}</p>
        {NFE_ISSUE_KINDS.map(({ kind, title, hint }) => {
          const ofKind = issues.filter((issue) => issue.kind === kind);
          if (ofKind.length === 0) return null;
          return (
            <section key={kind} aria-label={title} className="space-y-1">
              <h3 className="font-medium">{title}</h3>
              <p className="text-xs text-muted">{hint}</p>
              <ul className="space-y-1">
                {ofKind.map((issue, index) => (
                  <li key={`${issue.code}-${issue.itemId ?? ""}-${index}`} className={cn(!issue.blocking && "text-muted")}>
                    {issue.message}
                    {!issue.blocking && ` ${T.warning}`}
                  </li>
                ))}
              </ul>
            </section>
          );
        })}
      </CardContent>
    </Card>
  );
}
