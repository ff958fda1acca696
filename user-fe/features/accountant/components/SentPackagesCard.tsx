import { formatDate, formatDateTime, formatMonthLabel } from "@/shared/format";
import { Card, CardContent, CardHeader, CardTitle, DataTable, type DataTableColumn } from "@/ui";
import type { SentAccountantPackage } from "../records";
import { ACCOUNTANT_TEXTS as T } from "../texts";

const COLUMNS: DataTableColumn<SentAccountantPackage>[] = [
  { key: "month", label: T.month, render: (sent) => formatMonthLabel(sent.month) },
  { key: "createdAt", label: T.sentAt, render: (sent) => formatDateTime(sent.createdAt) + (sent.origin === "auto" ? " " + T.automatic : "") },
  { key: "recipientEmail", label: T.to, render: (sent) => sent.recipientEmail },
  { key: "expiresAt", label: T.expires, render: (sent) => formatDate(sent.expiresAt) },
  { key: "downloadCount", label: T.downloads, align: "right", render: (sent) => sent.downloadCount },
];

export function SentPackagesCard({ sent }: { sent: SentAccountantPackage[] }) {
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.sentTitle}</CardTitle>
      </CardHeader>
      <CardContent>
        <DataTable columns={COLUMNS} rows={sent} getRowKey={(row) => row.id} emptyMessage={T.noneSent} />
      </CardContent>
    </Card>
  );
}
