"use client";

import { useRouter } from "next/navigation";
import { useEffect } from "react";

// A page that only stands for another: it replaces itself in the history.
export function RouteReplace({ to }: { to: string }) {
  const router = useRouter();
  useEffect(() => router.replace(to), [router, to]);
  return null;
}
