"use client";

import { useEffect } from "react";
import { createPortal } from "react-dom";
import { FRAME_TEXTS as T } from "../texts";
import { Sidebar } from "./Sidebar";

// The sidebar for narrow screens: over the page, the page behind it held still.
export function NavDrawer({ open, onClose }: { open: boolean; onClose: () => void }) {
  useEffect(() => {
    if (!open) return;
    const previous = document.body.style.overflow;
    document.body.style.overflow = "hidden";
    const onKey = (event: KeyboardEvent) => event.key === "Escape" && onClose();
    document.addEventListener("keydown", onKey);
    return () => {
      document.body.style.overflow = previous;
      document.removeEventListener("keydown", onKey);
    };
  }, [open, onClose]);

  if (!open) return null;
  return createPortal(
    <div className="fixed inset-0 z-50 lg:hidden" role="dialog" aria-modal="true" aria-label={T.mainMenu}>
      <div aria-hidden="true" data-testid="drawer-backdrop" className="absolute inset-0 bg-black/40" onClick={onClose} />
      <div className="relative h-full w-[232px]">
        <Sidebar variant="drawer" onNavigate={onClose} />
      </div>
    </div>,
    document.body,
  );
}
