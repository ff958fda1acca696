"use client";

import type { MouseEvent } from "react";
import { FRAME_TEXTS as T } from "../texts";

// The first stop of the Tab key on every signed-in page: hidden until it has the focus, it takes
// a keyboard user past the menu to the page itself. The focus is moved by hand so the address
// keeps no fragment (the list pages keep their filters in it).
export function SkipToContent({ targetId }: { targetId: string }) {
  const skip = (event: MouseEvent<HTMLAnchorElement>) => {
    event.preventDefault();
    document.getElementById(targetId)?.focus();
  };
  return (
    <a
      href={`#${targetId}`}
      onClick={skip}
      className="sr-only focus:not-sr-only focus:fixed focus:left-3 focus:top-3 focus:z-50 focus:rounded-[var(--radius-sm)] focus:bg-surface focus:px-4 focus:py-2 focus:text-sm focus:font-medium focus:text-foreground focus:shadow-lg focus:ring-2 focus:ring-primary"
    >
      {T.skipToContent}
    </a>
  );
}
