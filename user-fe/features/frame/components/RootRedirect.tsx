"use client";

import { useRouter } from "next/navigation";
import { useEffect, useState } from "react";
import { isPagePath, routes } from "@/shared/routes";
import { useAuth } from "@/shared/session";
import { NotFoundPage } from "./NotFoundPage";

// The root page only forwards. The asset server also answers every unknown path with it: a
// path of a real page is handed to the client router; any other is "not found" right here,
// since the router would fetch a payload that does not exist, reload, and land here again.
export function RootRedirect() {
  const { user, loading } = useAuth();
  const router = useRouter();
  const [unknownPath, setUnknownPath] = useState(false);

  useEffect(() => {
    const { pathname, search } = window.location;
    const atRoot = pathname === "" || pathname === "/" || pathname === "/index.html";
    if (!atRoot) {
      if (isPagePath(pathname)) router.replace(pathname + search);
      else setUnknownPath(true);
      return;
    }
    if (!loading) router.replace(user ? routes.dashboard : routes.login);
  }, [loading, user, router]);

  return unknownPath ? <NotFoundPage /> : null;
}
