"use client";

import { zodResolver } from "@hookform/resolvers/zod";
import Link from "next/link";
import { useState } from "react";
import { useForm } from "react-hook-form";
import { z } from "zod";
import { authApi } from "@/shared/session";
import { Button, Input, Label } from "@/ui";
import { AUTH_TEXTS as T } from "../texts";
import { AuthShell } from "./AuthShell";

const schema = z.object({ email: z.string().email(T.invalidEmail) });

export function ForgotPasswordPage() {
  const [sent, setSent] = useState(false);
  const form = useForm<z.infer<typeof schema>>({ resolver: zodResolver(schema), defaultValues: { email: "" } });
  const { errors, isSubmitting } = form.formState;

  const submit = form.handleSubmit(async ({ email }) => {
    try {
      await authApi.forgotPassword(email);
      setSent(true);
    } catch {
      // The form stays as it was; the user may simply send it again.
    }
  });

  return (
    <AuthShell>
      <div className="flex flex-col gap-6">
        <Link href="/login" className="text-sm text-primary hover:underline">{T.backToLogin}</Link>
        <div className="flex flex-col gap-1">
          <h1 className="text-2xl font-semibold">{T.forgotHeading}</h1>
          <p className="text-sm text-muted">{T.forgotSubheading}</p>
        </div>
        {sent ? (
          <div role="status" className="flex flex-col gap-1 rounded-[var(--radius-sm)] border border-status-approved/40 bg-status-approved/10 p-4 text-sm">
            <p className="font-medium">{T.sentTitle}</p>
            <p>{T.sentText}</p>
          </div>
        ) : (
          <form noValidate onSubmit={submit} className="flex flex-col gap-4">
            <div className="flex flex-col gap-1.5">
              <Label htmlFor="forgot-email">{T.registeredEmail}</Label>
              <Input id="forgot-email" type="email" placeholder={T.emailPlaceholder} aria-invalid={errors.email ? true : undefined} {...form.register("email")} />
              {errors.email && <p className="text-xs text-status-rejected">{errors.email.message}</p>}
            </div>
            <Button type="submit" disabled={isSubmitting}>{T.sendLink}</Button>
            <p className="text-xs text-muted">{T.spamNote}</p>
          </form>
        )}
      </div>
    </AuthShell>
  );
}
