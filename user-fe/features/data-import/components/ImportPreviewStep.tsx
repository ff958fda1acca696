import { Button } from "@/ui";
import type { ImportPreview } from "../records";
import { IMPORT_TEXTS as T } from "../texts";
import { ImportCounters } from "./ImportCounters";
import { ImportRowsTable } from "./ImportRowsTable";

export function ImportPreviewStep({ preview, busy, onBack, onCommit }: { preview: ImportPreview; busy: boolean; onBack: () => void; onCommit: () => void }) {
  const writes = preview.counts.create + preview.counts.update;
  return (
    <div className="space-y-5">
      <div>
        <h2 className="text-lg font-semibold">{T.previewTitle}</h2>
        <p className="text-sm text-muted">{T.previewIntro}</p>
      </div>
      <ImportCounters
        counters={[
          { label: T.previewCounters.create, value: preview.counts.create },
          { label: T.previewCounters.update, value: preview.counts.update },
          { label: T.previewCounters.skip, value: preview.counts.skip },
          { label: T.previewCounters.error, value: preview.counts.error },
        ]}
      />
      <ImportRowsTable rows={preview.rows} />
      <div className="flex flex-wrap justify-between gap-2">
        <Button variant="secondary" onClick={onBack} disabled={busy}>
          {T.backToMapping}
        </Button>
        <Button onClick={onCommit} disabled={busy || writes === 0}>
          {busy ? T.importing : T.importRows(writes)}
        </Button>
      </div>
    </div>
  );
}
