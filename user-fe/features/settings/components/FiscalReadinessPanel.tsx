import { AlertTriangle, CircleAlert, CircleCheck } from "lucide-react";
import Link from "next/link";
import { Card, CardContent, CardHeader, CardTitle } from "@/ui";
import type { FiscalReadiness, NoteReadiness, ReadinessItem } from "../api";
import { readinessStateLabel } from "../fiscal-rules";
import { READINESS_TEXTS as T } from "../fiscal-texts";

function ItemIcon({ status }: { status: ReadinessItem["status"] }) {
  if (status === "valid") return <CircleCheck className="size-4 text-status-authorized" aria-hidden />;
  if (status === "warning") return <AlertTriangle className="size-4 text-status-pending" aria-hidden />;
  return <CircleAlert className="size-4 text-status-rejected" aria-hidden />;
}

function NoteSection({ title, note }: { title: string; note: NoteReadiness }) {
  return (
    <section className="space-y-2">
      <div className="flex flex-wrap items-baseline justify-between gap-2">
        <h3 className="text-sm font-semibold">{title}</h3>
        <span className="text-xs text-muted">{readinessStateLabel(note)}</span>
      </div>
      <ul className="space-y-1.5">
        {note.items.map((item) => (
          <li key={item.key} className="flex items-start gap-2 text-sm">
            <ItemIcon status={item.status} />
            <span className="flex-1">
              {item.label}
              {item.detail !== null && <span className="block text-xs text-muted">{item.detail}</span>}
            </span>
            {item.href !== null && item.status !== "valid" && (
              <Link href={item.href} className="text-xs font-medium text-primary underline">
                {T.resolve}
              </Link>
            )}
          </li>
        ))}
      </ul>
    </section>
  );
}

export function FiscalReadinessPanel({ readiness }: { readiness: FiscalReadiness }) {
  const headline = readiness.nfce.enabled ? readiness.nfce : readiness.nfse;
  return (
    <Card>
      <CardHeader className="flex-row items-center gap-2">
        {headline.ready ? <CircleCheck className="size-5 text-status-authorized" aria-hidden /> : <CircleAlert className="size-5 text-status-pending" aria-hidden />}
        <CardTitle>{T.title}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-4">
        {readiness.nfce.enabled && <NoteSection title={T.nfce} note={readiness.nfce} />}
        {readiness.nfse.enabled && <NoteSection title={T.nfse} note={readiness.nfse} />}
        <p className="text-xs text-muted">{T.footer}</p>
      </CardContent>
    </Card>
  );
}
