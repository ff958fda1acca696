"use client";

import { FileUp } from "lucide-react";
import { useRef } from "react";
import { Button, Card, CardContent } from "@/ui";
import { INVENTORY_TEXTS as T } from "../texts";

export interface NfeUploadCardProps {
  uploading: boolean;
  onFile: (file: File, input: HTMLInputElement) => void;
}

export function NfeUploadCard({ uploading, onFile }: NfeUploadCardProps) {
  const input = useRef<HTMLInputElement>(null);
  const open = () => input.current?.click();
  return (
    <Card>
      <CardContent className="p-6">
        <div
          role="button"
          tabIndex={0}
          onClick={open}
          onKeyDown={(event) => {
            if (event.key === "Enter" || event.key === " ") open();
          }}
          className="flex cursor-pointer flex-col items-center gap-3 rounded-md border-2 border-dashed border-border p-10 text-center hover:bg-surface-2"
        >
          <FileUp aria-hidden="true" className="size-10 text-muted-fg" />
          <p className="text-lg font-medium">{T.uploadTitle}</p>
          <p className="max-w-lg text-sm text-muted-fg">{T.uploadText}</p>
          <Button type="button" disabled={uploading} onClick={(event) => (event.stopPropagation(), open())}>
            {uploading ? T.processing : T.chooseFile}
          </Button>
        </div>
        <input
          ref={input}
          type="file"
          accept=".xml,text/xml,application/xml"
          aria-label={T.xmlFileLabel}
          className="hidden"
          disabled={uploading}
          onChange={(event) => {
            const file = event.target.files?.[0];
            if (file) onFile(file, event.target);
          }}
        />
      </CardContent>
    </Card>
  );
}
