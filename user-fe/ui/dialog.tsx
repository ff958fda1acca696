"use client";

import { X } from "lucide-react";
import {
  createContext,
  useContext,
  useEffect,
  useId,
  useRef,
  useState,
  type HTMLAttributes,
  type KeyboardEvent,
  type ReactNode,
} from "react";
import { createPortal } from "react-dom";
import { cn } from "@/shared/format";
import { Button } from "./button";
import { dialogOpened } from "./dialog-presence";
import { focusableWithin } from "./focusable";
import { UI_TEXTS } from "./texts";

export interface DialogProps {
  open: boolean;
  onClose: () => void;
  position?: "center" | "bottom";
  size?: "default" | "wide";
  // The dialog's accessible name; without it the dialog is named by its DialogHeader's title.
  ariaLabel?: string;
  role?: "dialog" | "alertdialog";
  className?: string;
  children?: ReactNode;
}

const TitleIdContext = createContext<string | undefined>(undefined);

function focusedElement(): HTMLElement | null {
  if (typeof document === "undefined") return null;
  return document.activeElement instanceof HTMLElement ? document.activeElement : null;
}

// The element that had the focus when the dialog opened, taken while the dialog renders open for
// the first time: before its content mounts, so a field inside that takes the focus as it mounts
// (autoFocus, or an effect, which runs before the dialog's own) is never mistaken for the opener.
function useOpener(open: boolean): HTMLElement | null {
  const [opener, setOpener] = useState<HTMLElement | null>(() => (open ? focusedElement() : null));
  const [seenOpen, setSeenOpen] = useState(open);
  if (seenOpen !== open) {
    setSeenOpen(open);
    setOpener(open ? focusedElement() : null);
  }
  return opener;
}

export function Dialog({
  open,
  onClose,
  position = "center",
  size = "default",
  ariaLabel,
  role = "dialog",
  className,
  children,
}: DialogProps) {
  const panelRef = useRef<HTMLDivElement>(null);
  const titleId = useId();
  const latestOnClose = useRef(onClose);
  useEffect(() => {
    latestOnClose.current = onClose;
  });

  const opener = useOpener(open);

  useEffect(() => {
    if (!open) return;
    const panel = panelRef.current;
    // A field that took the focus as it mounted (autoFocus) is where its dialog means to start.
    if (panel && !panel.contains(document.activeElement)) (focusableWithin(panel)[0] ?? panel).focus();
    // Restoring what was there (not "") keeps an outer dialog's lock when an inner one closes.
    const previousOverflow = document.body.style.overflow;
    document.body.style.overflow = "hidden";
    const closed = dialogOpened();
    return () => {
      closed();
      document.body.style.overflow = previousOverflow;
      if (opener?.isConnected) opener.focus();
    };
  }, [open, opener]);

  // Scrolling to a field (focus, Tab, scrollIntoView) stops clear of the sticky header and
  // footer, instead of leaving the field under them; they are measured, since a footer wraps.
  useEffect(() => {
    const panel = panelRef.current;
    if (!open || !panel || typeof ResizeObserver === "undefined") return;
    const pad = () => {
      const height = (selector: string) => panel.querySelector<HTMLElement>(`:scope > ${selector}`)?.offsetHeight ?? 0;
      panel.style.scrollPaddingTop = `${height("[data-dialog-header]")}px`;
      panel.style.scrollPaddingBottom = `${height("[data-dialog-footer]")}px`;
    };
    pad();
    const observer = new ResizeObserver(pad);
    observer.observe(panel);
    for (const part of panel.querySelectorAll(":scope > [data-dialog-header], :scope > [data-dialog-footer]")) observer.observe(part);
    return () => observer.disconnect();
  }, [open]);

  if (!open || typeof document === "undefined") return null;

  // Handled on the panel, not the document: a dialog opened from inside another one gets the key
  // first and stops it, so one Escape closes one dialog.
  function handleKeyDown(event: KeyboardEvent<HTMLDivElement>) {
    const panel = panelRef.current;
    if (!panel) return;
    if (event.key === "Escape") {
      event.stopPropagation();
      event.preventDefault();
      latestOnClose.current();
      return;
    }
    if (event.key !== "Tab") return;
    event.stopPropagation();
    const focusable = focusableWithin(panel);
    if (focusable.length === 0) {
      event.preventDefault();
      panel.focus();
      return;
    }
    const first = focusable[0];
    const last = focusable[focusable.length - 1];
    const active = document.activeElement;
    if (event.shiftKey && (active === first || active === panel || !panel.contains(active))) {
      event.preventDefault();
      last.focus();
    } else if (!event.shiftKey && (active === last || !panel.contains(active))) {
      event.preventDefault();
      first.focus();
    }
  }

  const bottom = position === "bottom";
  return createPortal(
    <div className={cn("fixed inset-0 z-50 flex justify-center", bottom ? "items-end" : "items-center p-4")}>
      <div aria-hidden="true" className="absolute inset-0 bg-black/50 backdrop-blur-sm" onClick={() => onClose()} />
      <div
        ref={panelRef}
        role={role}
        aria-modal="true"
        aria-label={ariaLabel}
        aria-labelledby={ariaLabel ? undefined : titleId}
        tabIndex={-1}
        onKeyDown={handleKeyDown}
        className={cn(
          // Its parts never shrink: a flex item squeezed below its content (as WebKit does in a
          // scrolling column) would spill under the sticky footer, out of the scroll's reach.
          "thin-scrollbar relative flex w-full flex-col overflow-y-auto bg-surface text-foreground shadow-xl focus:outline-none [&>*]:shrink-0",
          bottom
            ? "max-h-[92vh] rounded-t-[var(--radius-lg)] pb-[env(safe-area-inset-bottom)]"
            : "max-h-[90vh] max-w-lg rounded-[var(--radius-lg)]",
          !bottom && size === "wide" && "sm:max-w-[80vw]",
          className,
        )}
      >
        <TitleIdContext.Provider value={ariaLabel ? undefined : titleId}>{children}</TitleIdContext.Provider>
      </div>
    </div>,
    document.body,
  );
}
Dialog.displayName = "Dialog";

export interface DialogHeaderProps {
  title: ReactNode;
  onClose?: () => void;
  className?: string;
}

// The header and footer stick to the panel's edges: a dialog taller than the window scrolls its
// body between them, and its title, close button and actions stay reachable.
export function DialogHeader({ title, onClose, className }: DialogHeaderProps) {
  const titleId = useContext(TitleIdContext);
  return (
    <div data-dialog-header="" className={cn("sticky top-0 z-10 flex items-start justify-between gap-3 border-b border-border bg-surface px-5 py-4", className)}>
      <h2 id={titleId} className="text-base font-semibold leading-tight">
        {title}
      </h2>
      {onClose && (
        <Button variant="ghost" size="icon" aria-label={UI_TEXTS.close} onClick={onClose} className="-my-1.5 -mr-2 size-8">
          <X aria-hidden="true" />
        </Button>
      )}
    </div>
  );
}

export function DialogBody({ className, ...props }: HTMLAttributes<HTMLDivElement>) {
  return <div className={cn("p-5", className)} {...props} />;
}

export function DialogFooter({ className, ...props }: HTMLAttributes<HTMLDivElement>) {
  return <div data-dialog-footer="" className={cn("sticky bottom-0 z-10 flex flex-wrap justify-end gap-3 border-t border-border bg-surface px-5 py-4", className)} {...props} />;
}
