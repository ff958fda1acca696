"use client";

import { Bot, Check } from "lucide-react";
import { useRouter, useSearchParams } from "next/navigation";
import { useEffect, useMemo, useState } from "react";
import { SESSION_KEYS } from "@/shared/config";
import { routes } from "@/shared/routes";
import { useAuth } from "@/shared/session";
import { Button, LoadingState } from "@/ui";
import { mcpApi, type OAuthConsentRequest } from "../../api";
import { consentParams, safeRedirect } from "../consent-rules";
import { CONSENT_TEXTS as T } from "../consent-texts";
import { leavePageFor } from "../leave-page";

const errorText = (failure: unknown, fallback: string) => (failure instanceof Error && failure.message ? failure.message : fallback);

function rememberReturn(path: string) {
  try {
    window.sessionStorage.setItem(SESSION_KEYS.returnTo, path);
  } catch {
    // Without session storage the user comes back to the dashboard and opens the link again.
  }
}

// Who asks for what, in the signed-in user's name; the user approves or refuses and the browser
// goes back to the AI client. The route draws it inside the frame of the sign-in pages.
export function McpConsentPage() {
  const { user, loading } = useAuth();
  const router = useRouter();
  const query = useSearchParams();
  const queryText = query.toString();
  const params = useMemo(() => consentParams(new URLSearchParams(queryText)), [queryText]);
  const [request, setRequest] = useState<OAuthConsentRequest | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [submitting, setSubmitting] = useState(false);
  // Unknown until the page has rendered: no buttons before it is known the page is not framed.
  const [framed, setFramed] = useState<boolean | null>(null);

  useEffect(() => {
    const timer = setTimeout(() => setFramed(window.top !== window.self), 0);
    return () => clearTimeout(timer);
  }, []);

  useEffect(() => {
    if (loading || user) return;
    rememberReturn(window.location.pathname + window.location.search);
    router.replace(routes.login);
  }, [loading, user, router]);

  const userId = user?.id ?? null;
  // Not useLatestLoad: the load's failure and the submission's share one message, cleared when the user or the request changes.
  useEffect(() => {
    setRequest(null);
    setError(null);
    if (userId === null) return;
    let live = true;
    mcpApi.getOAuthConsent(params).then(
      (answer) => live && setRequest(answer),
      (failure) => live && setError(errorText(failure, T.loadFailed)),
    );
    return () => {
      live = false;
    };
  }, [userId, params]);

  async function submit(approve: boolean) {
    if (!request) return;
    setSubmitting(true);
    setError(null);
    try {
      const redirectTo = await mcpApi.submitOAuthConsent(params, approve);
      const target = safeRedirect(redirectTo, request.client.redirectHost);
      if (target === null) {
        setSubmitting(false);
        setError(T.unsafeRedirect);
        return;
      }
      // The page stays disabled while the browser leaves.
      leavePageFor(target);
    } catch (failure) {
      setSubmitting(false);
      setError(errorText(failure, T.submitFailed));
    }
  }

  if (loading || !user) {
    return <LoadingState label={T.sessionLabel} />;
  }

  return (
    <div className="flex flex-col gap-4">
        <Bot aria-hidden className="h-8 w-8 text-primary" />
        <h1 className="text-xl font-semibold">{T.title}</h1>
        <p className="text-sm">
          {T.signedInAs}
          <strong>{user.name || user.email}</strong>.
        </p>
        {error && (
          <p role="alert" className="rounded-md border border-status-rejected p-3 text-sm text-status-rejected">
            {error}
          </p>
        )}
        {!request && !error && <LoadingState size="inline" label={T.requestLabel} />}
        {request && (
          <>
            <div className="rounded-md border border-border p-3 text-sm">
              <p>
                <strong>{request.client.name}</strong> ({request.client.redirectHost}){T.wants}
                <strong>{request.store.name}</strong>.
              </p>
              {request.scopes.map((scope) => (
                <p key={scope.key}>{scope.label}.</p>
              ))}
            </div>
            <div className="text-sm">
              <h2 className="font-medium">{T.toolsHeading}</h2>
              <ul className="mt-1 flex flex-col gap-1">
                {request.tools.map((tool) => (
                  <li key={tool.name} className="flex items-center gap-2">
                    <Check aria-hidden className="h-4 w-4 text-status-authorized" />
                    {tool.title}
                  </li>
                ))}
              </ul>
            </div>
            <p className="text-xs text-muted">{T.readOnly}</p>
            {framed === true && (
              <p role="alert" className="text-sm text-status-pending">
                {T.framed}
              </p>
            )}
            {framed === false && (
              <div className="flex gap-2">
                <Button type="button" className="flex-1" onClick={() => void submit(true)} disabled={submitting}>
                  {T.authorize}
                </Button>
                <Button type="button" variant="outline" className="flex-1" onClick={() => void submit(false)} disabled={submitting}>
                  {T.cancel}
                </Button>
              </div>
            )}
          </>
        )}
    </div>
  );
}
