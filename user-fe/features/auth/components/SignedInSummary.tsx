"use client";

import { useRouter } from "next/navigation";
import { useEffect } from "react";
import { useAuth } from "@/shared/session";
import { Button } from "@/ui";
import { AUTH_TEXTS as T } from "../texts";

// Stands in for the signed-in frame on the home page: who is signed in, the way out, and the
// way to the sign-in page for a visitor who is not (or no longer) signed in.
export function SignedInSummary() {
  const { user, loading, logout } = useAuth();
  const router = useRouter();
  useEffect(() => {
    if (!loading && user === null) router.replace("/login");
  }, [loading, user, router]);
  if (user === null) return null;
  return (
    <div className="flex items-center gap-3 text-sm" data-testid="signed-in">
      <span>
        {T.signedInAs} <strong>{user.name}</strong> ({user.email}, {user.role})
      </span>
      <Button variant="secondary" size="sm" onClick={logout}>{T.signOut}</Button>
    </div>
  );
}
