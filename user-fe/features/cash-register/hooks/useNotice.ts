"use client";

import { useToast } from "@/shared/store-context";

export function useNotice(): { notice: string | null; notify: (message: string) => void } {
  return { notice: null, notify: useToast() };
}
