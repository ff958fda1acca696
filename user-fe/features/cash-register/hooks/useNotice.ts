"use client";

import { useCallback, useState } from "react";

// Placeholder for the frame's notices: the last notice, shown by the page itself.
export function useNotice(): { notice: string | null; notify: (message: string) => void } {
  const [notice, setNotice] = useState<string | null>(null);
  const notify = useCallback((message: string) => setNotice(message), []);
  return { notice, notify };
}
