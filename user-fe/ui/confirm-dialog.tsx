"use client";

import { AlertTriangle } from "lucide-react";
import { useEffect, useRef, type ReactNode } from "react";
import { Button } from "./button";
import { Dialog, DialogBody, DialogFooter, DialogHeader } from "./dialog";
import { UI_TEXTS } from "./texts";

export interface ConfirmDialogProps {
  open: boolean;
  title: string;
  message: ReactNode;
  confirmLabel: string;
  variant?: "default" | "destructive";
  loading?: boolean;
  // The confirmation waits for something the dialog shows (cancel stays available).
  confirmDisabled?: boolean;
  error?: ReactNode;
  onConfirm: () => void;
  onClose: () => void;
}

// The one way a page asks "are you sure?"; the safe answer has the focus, so Enter does no harm.
export function ConfirmDialog({
  open,
  title,
  message,
  confirmLabel,
  variant = "default",
  loading = false,
  confirmDisabled = false,
  error,
  onConfirm,
  onClose,
}: ConfirmDialogProps) {
  const cancelRef = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    if (!open) return;
    const frame = requestAnimationFrame(() => cancelRef.current?.focus());
    return () => cancelAnimationFrame(frame);
  }, [open]);

  const destructive = variant === "destructive";
  return (
    <Dialog open={open} onClose={onClose} role="alertdialog" className="max-w-md">
      <DialogHeader title={title} />
      <DialogBody className="flex flex-col gap-3 text-sm">
        <div className="flex items-start gap-3">
          {destructive && <AlertTriangle aria-hidden="true" className="mt-0.5 size-5 shrink-0 text-status-rejected" />}
          <div className="text-muted-fg">{message}</div>
        </div>
        {error ? (
          <p role="alert" className="text-status-rejected">
            {error}
          </p>
        ) : null}
      </DialogBody>
      <DialogFooter>
        <Button ref={cancelRef} variant="secondary" disabled={loading} onClick={onClose}>
          {UI_TEXTS.cancel}
        </Button>
        <Button variant={destructive ? "destructive" : "default"} disabled={loading || confirmDisabled} onClick={onConfirm}>
          {loading ? UI_TEXTS.wait : confirmLabel}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
