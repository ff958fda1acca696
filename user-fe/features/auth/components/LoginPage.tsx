"use client";

import { zodResolver } from "@hookform/resolvers/zod";
import Link from "next/link";
import { useRouter } from "next/navigation";
import { useEffect, useRef, useState } from "react";
import { useForm } from "react-hook-form";
import { z } from "zod";
import { multiStore, SESSION_KEYS } from "@/shared/config";
import { StoreRequiredError, useAuth } from "@/shared/session";
import { useToast } from "@/shared/store-context";
import { Button, Checkbox, Input, Label, PasswordInput } from "@/ui";
import { loginErrorMessage } from "../login-error";
import { AUTH_TEXTS as T, SIGNED_IN_HOME } from "../texts";
import { AuthShell } from "./AuthShell";

const schema = z.object({
  email: z.string().email(T.invalidEmail),
  password: z.string().min(1, T.passwordRequired),
  store: z.string(),
  keepConnected: z.boolean(),
});
type LoginValues = z.infer<typeof schema>;

function takeSessionItem(key: string): string | null {
  try {
    const value = window.sessionStorage.getItem(key);
    window.sessionStorage.removeItem(key);
    return value;
  } catch {
    return null;
  }
}

export function LoginPage() {
  const { user, loading, login } = useAuth();
  const toast = useToast();
  const router = useRouter();
  const [message, setMessage] = useState<string | null>(null);
  const [showStore, setShowStore] = useState(false);
  const form = useForm<LoginValues>({
    resolver: zodResolver(schema),
    defaultValues: { email: "", password: "", store: "", keepConnected: false },
  });
  const { errors, isSubmitting } = form.formState;

  useEffect(() => {
    const pending = setTimeout(() => {
      if (takeSessionItem(SESSION_KEYS.sessionExpired) !== null) setMessage(T.sessionExpired);
    }, 0);
    return () => clearTimeout(pending);
  }, []);

  // The page to go back to is taken once: when the user record is refreshed before the
  // navigation ends, this effect runs again and must head for the same page, not the home page.
  const destination = useRef<string | null>(null);
  useEffect(() => {
    if (loading || user === null) return;
    destination.current ??= takeSessionItem(SESSION_KEYS.returnTo) ?? SIGNED_IN_HOME;
    router.replace(destination.current);
  }, [loading, user, router]);

  const submit = form.handleSubmit(async (values) => {
    setMessage(null);
    try {
      const { sessionKept } = await login(values.email, values.password, values.keepConnected, showStore ? values.store : null);
      // The notice outlives this page: the sign-in goes on to the next one at once, and the
      // keeping may end long after (a keyring's prompt dismissed or run out).
      void sessionKept.then((kept) => {
        if (!kept) toast(T.sessionNotKept);
      });
    } catch (error) {
      if (error instanceof StoreRequiredError) setShowStore(true);
      setMessage(loginErrorMessage(error));
    }
  });

  return (
    <AuthShell>
      <div className="flex flex-col gap-6">
        <div className="flex flex-col gap-1">
          <h1 className="text-2xl font-semibold">{T.loginHeading}</h1>
          <p className="text-sm text-muted">{T.loginSubheading}</p>
        </div>
        {message !== null && (
          <div role="alert" className="rounded-[var(--radius-sm)] border border-status-rejected/40 bg-status-rejected/10 p-3 text-sm text-status-rejected">
            {message}
          </div>
        )}
        <form noValidate onSubmit={submit} className="flex flex-col gap-4">
          <div className="flex flex-col gap-1.5">
            <Label htmlFor="login-email">{T.email}</Label>
            <Input id="login-email" type="email" autoComplete="username" placeholder={T.emailPlaceholder} aria-invalid={errors.email ? true : undefined} {...form.register("email")} />
            {errors.email && <p className="text-xs text-status-rejected">{errors.email.message}</p>}
          </div>
          <div className="flex flex-col gap-1.5">
            <Label htmlFor="login-password">{T.password}</Label>
            <PasswordInput id="login-password" autoComplete="current-password" placeholder={T.passwordPlaceholder} aria-invalid={errors.password ? true : undefined} {...form.register("password")} />
            {errors.password && <p className="text-xs text-status-rejected">{errors.password.message}</p>}
          </div>
          {showStore && (
            <div className="flex flex-col gap-1.5">
              <Label htmlFor="login-store">{T.store}</Label>
              <Input id="login-store" placeholder={T.storePlaceholder} aria-describedby="login-store-hint" {...form.register("store")} />
              <p id="login-store-hint" className="text-xs text-muted">{T.storeHint}</p>
            </div>
          )}
          <Checkbox id="login-keep" label={T.keepConnected} {...form.register("keepConnected")} />
          <Button type="submit" disabled={isSubmitting}>{T.submitLogin}</Button>
        </form>
        <div className="flex items-center justify-between text-sm">
          {multiStore ? (
            <Button variant="link" onClick={() => setShowStore((shown) => !shown)}>
              {showStore ? T.iAmNotAdmin : T.iAmAdmin}
            </Button>
          ) : (
            <span />
          )}
          <Link href="/forgot" className="text-primary hover:underline">{T.forgotLink}</Link>
        </div>
      </div>
    </AuthShell>
  );
}
