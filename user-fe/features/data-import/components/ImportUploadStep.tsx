"use client";

import { FileSpreadsheet } from "lucide-react";
import { useRef } from "react";
import { Button } from "@/ui";
import type { ImportKind } from "../fields";
import { IMPORT_KIND_TEXTS, IMPORT_TEXTS as T } from "../texts";

const ACCEPT = ".csv,.xlsx,text/csv,application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
const LIMIT_TEXT = "5.000";

export function ImportUploadStep({ kind, busy, onFile, onTemplate }: { kind: ImportKind; busy: boolean; onFile: (file: File, input: HTMLInputElement) => void; onTemplate: () => void }) {
  const input = useRef<HTMLInputElement>(null);
  const texts = IMPORT_KIND_TEXTS[kind];
  return (
    <div className="space-y-4">
      <input
        ref={input}
        type="file"
        accept={ACCEPT}
        aria-label={T.fileInput}
        className="hidden"
        onChange={(event) => {
          const file = event.currentTarget.files?.[0];
          if (file) onFile(file, event.currentTarget);
        }}
      />
      <div
        className="flex cursor-pointer flex-col items-center gap-3 rounded-[var(--radius)] border-2 border-dashed border-border p-8 text-center"
        onClick={() => !busy && input.current?.click()}
      >
        <FileSpreadsheet aria-hidden="true" className="size-8 text-muted" />
        <p className="font-medium">{T.uploadPrompt(texts.noun)}</p>
        <p className="text-sm text-muted">{T.uploadHint(LIMIT_TEXT)}</p>
        <Button
          disabled={busy}
          onClick={(event) => {
            event.stopPropagation();
            input.current?.click();
          }}
        >
          {busy ? T.reading : T.selectFile}
        </Button>
      </div>
      <div className="flex flex-wrap items-center justify-between gap-2 text-sm text-muted">
        <p>{texts.matchingRule}</p>
        <Button variant="link" onClick={onTemplate}>
          {T.downloadTemplate}
        </Button>
      </div>
    </div>
  );
}
