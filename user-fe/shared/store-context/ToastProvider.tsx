"use client";

import { CircleCheck, X } from "lucide-react";
import { createContext, useCallback, useContext, useEffect, useRef, useState, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { cn } from "@/shared/format";
import { useDialogOpen } from "@/ui";
import { STORE_CONTEXT_TEXTS as T } from "./texts";

export const TOAST_LIFETIME_MS = 4000;

type Toast = (message: string) => void;

interface Notice {
  id: number;
  message: string;
}

const ToastContext = createContext<Toast | null>(null);

export function ToastProvider({ children }: { children: ReactNode }) {
  const [notices, setNotices] = useState<Notice[]>([]);
  const [hydrated, setHydrated] = useState(false);
  const overDialog = useDialogOpen();
  const nextId = useRef(0);
  const timers = useRef(new Set<ReturnType<typeof setTimeout>>());

  useEffect(() => {
    setHydrated(true);
    const pending = timers.current;
    return () => pending.forEach(clearTimeout);
  }, []);

  const dismiss = useCallback((id: number) => setNotices((list) => list.filter((notice) => notice.id !== id)), []);

  const toast = useCallback<Toast>(
    (message) => {
      const id = ++nextId.current;
      setNotices((list) => [...list, { id, message }]);
      const timer = setTimeout(() => {
        timers.current.delete(timer);
        dismiss(id);
      }, TOAST_LIFETIME_MS);
      timers.current.add(timer);
    },
    [dismiss],
  );

  return (
    <ToastContext.Provider value={toast}>
      {children}
      {hydrated &&
        createPortal(
          <div
            role="status"
            aria-live="polite"
            data-placement={overDialog ? "top" : "bottom-right"}
            className={cn(
              "pointer-events-none fixed z-[100] flex flex-col gap-2 print:hidden",
              // Over a dialog the notices go to the top middle: its actions sit at the bottom right.
              overDialog ? "top-4 left-1/2 -translate-x-1/2 items-center" : "right-4 bottom-4",
            )}
          >
            {notices.map((notice) => (
              <div
                key={notice.id}
                className="pointer-events-auto flex max-w-sm items-start gap-3 rounded-[var(--radius)] border border-border bg-surface px-4 py-3 text-sm text-foreground shadow-lg"
              >
                <CircleCheck aria-hidden="true" className="mt-0.5 size-4 shrink-0 text-status-authorized" />
                <span className="min-w-0 flex-1">{notice.message}</span>
                <button
                  type="button"
                  aria-label={T.closeNotice}
                  onClick={() => dismiss(notice.id)}
                  className="shrink-0 cursor-pointer rounded text-muted hover:text-foreground"
                >
                  <X aria-hidden="true" className="size-4" />
                </button>
              </div>
            ))}
          </div>,
          document.body,
        )}
    </ToastContext.Provider>
  );
}

export function useToast(): Toast {
  const value = useContext(ToastContext);
  if (value === null) throw new Error("useToast must be used within a ToastProvider");
  return value;
}
