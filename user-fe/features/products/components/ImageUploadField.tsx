"use client";

import { useRef, useState, type ChangeEvent } from "react";
import { ImageIcon, X } from "lucide-react";
import { cn } from "@/shared/format";
import { MAX_UPLOAD_BYTES, uploadFile } from "../upload";
import { PRODUCT_TEXTS } from "../texts";

const DEFAULT_IMAGE_ACCEPT = "image/jpeg,image/png,image/webp,image/svg+xml";

export interface ImageUploadFieldProps {
  value?: string | null;
  // Both null to remove. It may fail; the field then shows errorMessage.
  onChange: (fileId: string | null, url: string | null) => void | Promise<void>;
  category?: string;
  label?: string;
  fit?: "cover" | "contain";
  accept?: string;
  errorMessage?: string;
  id?: string;
}

export function ImageUploadField({
  value,
  onChange,
  category,
  label = PRODUCT_TEXTS.imageLabel,
  fit = "cover",
  accept = DEFAULT_IMAGE_ACCEPT,
  errorMessage = PRODUCT_TEXTS.imageSaveError,
  id,
}: ImageUploadFieldProps) {
  const inputRef = useRef<HTMLInputElement>(null);
  const [progress, setProgress] = useState<number | null>(null);
  const [error, setError] = useState<string | null>(null);

  const onFileChosen = async (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    // Reset first, so choosing the same file again still fires a change.
    event.target.value = "";
    if (!file) return;
    setError(null);
    if (file.size > MAX_UPLOAD_BYTES) {
      setError(PRODUCT_TEXTS.fileTooLarge);
      return;
    }
    setProgress(0);
    try {
      const uploaded = await uploadFile(file, category, setProgress);
      await onChange(uploaded.id, uploaded.url);
    } catch {
      setError(PRODUCT_TEXTS.uploadFailed);
    } finally {
      setProgress(null);
    }
  };

  const remove = async () => {
    setError(null);
    try {
      await onChange(null, null);
    } catch {
      setError(errorMessage);
    }
  };

  // The visually hidden input is positioned absolutely: the field holds it, or it would be placed
  // against the whole document and stretch it below a page that scrolls inside its main area.
  return (
    <div className="relative space-y-1.5">
      <input ref={inputRef} id={id} type="file" accept={accept} className="sr-only" tabIndex={-1} aria-label={label} onChange={onFileChosen} />
      {value ? (
        <div className="group relative size-32 overflow-hidden rounded-md border bg-surface">
          <img src={value} alt={label} className={cn("size-full", fit === "cover" ? "object-cover" : "object-contain p-2")} />
          <button
            type="button"
            className="absolute right-1 top-1 flex items-center gap-1 rounded bg-background/90 px-1.5 py-0.5 text-xs opacity-0 shadow group-hover:opacity-100 focus-visible:opacity-100"
            onClick={remove}
          >
            <X className="size-3" />
            {PRODUCT_TEXTS.removePrefix + label.toLowerCase()}
          </button>
          {error && <p role="alert" className="absolute inset-x-0 bottom-0 bg-status-rejected-bg px-1 text-xs text-status-rejected">{error}</p>}
        </div>
      ) : (
        <button
          type="button"
          className="flex size-32 flex-col items-center justify-center gap-1 rounded-md border-2 border-dashed border-border-strong text-sm text-muted-fg hover:bg-surface-2"
          disabled={progress !== null}
          onClick={() => inputRef.current?.click()}
        >
          {progress === null ? (
            <ImageIcon className="size-6" />
          ) : (
            <span className="w-20" role="progressbar" aria-valuenow={progress} aria-valuemin={0} aria-valuemax={100}>
              <span className="block h-1.5 overflow-hidden rounded bg-muted">
                <span className="block h-full bg-primary" style={{ width: `${progress}%` }} />
              </span>
              <span className="text-xs">{progress}%</span>
            </span>
          )}
          <span>{label}</span>
        </button>
      )}
      {error && !value && <p role="alert" className="text-xs text-status-rejected">{error}</p>}
    </div>
  );
}
