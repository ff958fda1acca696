import Link from "next/link";
import { Button } from "@/ui";
import type { ImportKind } from "../fields";
import type { ImportCommitResult } from "../records";
import { IMPORT_KIND_TEXTS, IMPORT_TEXTS as T } from "../texts";
import { ImportCounters } from "./ImportCounters";
import { ImportRowsTable } from "./ImportRowsTable";

export function ImportDoneStep({ kind, result, onDownloadErrors, onAnother }: { kind: ImportKind; result: ImportCommitResult; onDownloadErrors: () => void; onAnother: () => void }) {
  const texts = IMPORT_KIND_TEXTS[kind];
  return (
    <div className="space-y-5">
      <h2 className="text-lg font-semibold">{T.doneTitle}</h2>
      <ImportCounters
        counters={[
          { label: T.doneCounters.created, value: result.created },
          { label: T.doneCounters.updated, value: result.updated },
          { label: T.doneCounters.skipped, value: result.skipped },
          { label: T.doneCounters.failed, value: result.failed },
        ]}
      />
      {result.failed > 0 && (
        <>
          <ImportRowsTable rows={result.rows} initialFilter="errors" />
          <Button variant="outline" onClick={onDownloadErrors}>
            {T.downloadErrors}
          </Button>
        </>
      )}
      <div className="flex flex-wrap justify-between gap-2">
        <Button variant="secondary" onClick={onAnother}>
          {T.importAnother}
        </Button>
        <Button asChild variant="link">
          <Link href={texts.listHref}>{texts.listLabel}</Link>
        </Button>
      </div>
    </div>
  );
}
