"use client";

import { zodResolver } from "@hookform/resolvers/zod";
import Link from "next/link";
import { useRouter, useSearchParams } from "next/navigation";
import { useState } from "react";
import { useForm } from "react-hook-form";
import { z } from "zod";
import { authApi, PASSWORD_MISMATCH, passwordError, PasswordChecklist } from "@/shared/session";
import { Button, Label, PasswordInput } from "@/ui";
import { AUTH_TEXTS as T } from "../texts";
import { AuthShell } from "./AuthShell";

const schema = z
  .object({
    password: z.string().superRefine((password, ctx) => {
      const error = passwordError(password);
      if (error !== null) ctx.addIssue({ code: "custom", message: error });
    }),
    confirmation: z.string(),
  })
  .refine((values) => values.password === values.confirmation, { message: PASSWORD_MISMATCH, path: ["confirmation"] });
type ResetValues = z.infer<typeof schema>;

function InvalidLink() {
  return (
    <div className="flex flex-col gap-4">
      <h1 className="text-2xl font-semibold">{T.invalidLinkHeading}</h1>
      <p className="text-sm text-muted">{T.invalidLinkText}</p>
      <div className="rounded-[var(--radius-sm)] border border-border bg-surface-2 p-3 text-sm">{T.invalidLinkBox}</div>
      <Link href="/forgot" className="text-sm text-primary hover:underline">{T.requestNewLink}</Link>
    </div>
  );
}

function ResetForm({ token, invite }: { token: string; invite: boolean }) {
  const router = useRouter();
  const [failed, setFailed] = useState(false);
  const form = useForm<ResetValues>({ resolver: zodResolver(schema), defaultValues: { password: "", confirmation: "" } });
  const { errors, isSubmitting } = form.formState;
  const typed = form.watch("password");

  const submit = form.handleSubmit(async ({ password }) => {
    setFailed(false);
    try {
      await authApi.resetPassword(token, password);
      router.push("/login");
    } catch {
      setFailed(true);
    }
  });

  return (
    <div className="flex flex-col gap-6">
      <div className="flex flex-col gap-1">
        <h1 className="text-2xl font-semibold">{invite ? T.resetHeadingInvite : T.resetHeading}</h1>
        <p className="text-sm text-muted">{invite ? T.resetSubheadingInvite : T.resetSubheading}</p>
      </div>
      {failed && (
        <div role="alert" className="flex flex-col gap-1 rounded-[var(--radius-sm)] border border-status-rejected/40 bg-status-rejected/10 p-3 text-sm text-status-rejected">
          <p>{invite ? T.resetFailedInvite : T.resetFailed}</p>
          <Link href="/forgot" className="underline">{T.requestNewLink}</Link>
        </div>
      )}
      <form noValidate onSubmit={submit} className="flex flex-col gap-4">
        <div className="flex flex-col gap-1.5">
          <Label htmlFor="reset-password">{T.newPassword}</Label>
          <PasswordInput id="reset-password" autoComplete="new-password" placeholder={T.passwordPlaceholder} aria-invalid={errors.password ? true : undefined} {...form.register("password")} />
          {errors.password && <p className="text-xs text-status-rejected">{errors.password.message}</p>}
        </div>
        <div className="flex flex-col gap-1.5">
          <Label htmlFor="reset-confirmation">{T.confirmPassword}</Label>
          <PasswordInput id="reset-confirmation" autoComplete="new-password" placeholder={T.passwordPlaceholder} aria-invalid={errors.confirmation ? true : undefined} {...form.register("confirmation")} />
          {errors.confirmation && <p className="text-xs text-status-rejected">{errors.confirmation.message}</p>}
        </div>
        <PasswordChecklist password={typed} />
        <Button type="submit" disabled={isSubmitting}>{T.submitReset}</Button>
      </form>
    </div>
  );
}

export function ResetPasswordPage() {
  const params = useSearchParams();
  const token = params.get("token");
  return <AuthShell>{token ? <ResetForm token={token} invite={params.get("invite") === "1"} /> : <InvalidLink />}</AuthShell>;
}
