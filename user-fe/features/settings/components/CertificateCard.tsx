"use client";

import { ShieldCheck, TriangleAlert } from "lucide-react";
import { useRef, useState, type FormEvent } from "react";
import { apiErrorMessage } from "@/shared/api";
import { cn, formatCnpj, formatDateOnly } from "@/shared/format";
import { useToast } from "@/shared/store-context";
import { Badge, Button, Card, CardContent, CardHeader, CardTitle, ConfirmDialog, Input, Label, PasswordInput } from "@/ui";
import { settingsApi, type CompanySettings } from "../api";
import { CERTIFICATE_TEXTS as T } from "../fiscal-texts";

const LOOK = {
  valid: { box: "bg-status-authorized-bg text-status-authorized", badge: "success" },
  expired: { box: "bg-status-rejected-bg text-status-rejected", badge: "danger" },
  missing: { box: "bg-status-pending-bg text-status-pending", badge: "warning" },
} as const;

// The company's A1 certificate: its state, installing or replacing it, and removing it. The
// password is sent once with the file and never kept.
export function CertificateCard({ company, onChange }: { company: CompanySettings; onChange: (settings: CompanySettings) => void }) {
  const toast = useToast();
  const fileInput = useRef<HTMLInputElement>(null);
  const [file, setFile] = useState<File | null>(null);
  const [password, setPassword] = useState("");
  const [busy, setBusy] = useState(false);
  const [formError, setFormError] = useState<string | null>(null);
  const [confirming, setConfirming] = useState(false);
  const [removeError, setRemoveError] = useState<string | null>(null);
  const status = company.certificateStatus;
  const look = LOOK[status] ?? LOOK.missing;
  const days = company.certificateDaysLeft;

  const upload = async (event: FormEvent) => {
    event.preventDefault();
    if (file === null || password === "") return;
    setBusy(true);
    setFormError(null);
    try {
      onChange(await settingsApi.uploadCertificate(file, password));
      setPassword("");
      setFile(null);
      if (fileInput.current) fileInput.current.value = "";
      toast(T.installed);
    } catch (error) {
      setFormError(apiErrorMessage(error, T.installFailed));
    } finally {
      setBusy(false);
    }
  };

  const remove = async () => {
    setBusy(true);
    setRemoveError(null);
    try {
      onChange(await settingsApi.deleteCertificate());
      setConfirming(false);
      toast(T.removed);
    } catch (error) {
      setRemoveError(apiErrorMessage(error, T.removeFailed));
    } finally {
      setBusy(false);
    }
  };

  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.title}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-4">
        <div className="flex flex-wrap items-start gap-3">
          <span className={cn("flex size-10 items-center justify-center rounded-md", look.box)}>
            {status === "valid" ? <ShieldCheck className="size-5" aria-hidden /> : <TriangleAlert className="size-5" aria-hidden />}
          </span>
          <div className="flex-1 space-y-0.5 text-sm">
            <p className="font-medium">{company.certificateSubject ?? T.none}</p>
            {company.certificateCnpj && <p className="text-muted">{T.cnpj + formatCnpj(company.certificateCnpj)}</p>}
            {company.certificateExpiry && (
              <p className="text-muted">
                {(status === "expired" ? T.expiredOn : T.validUntil) + formatDateOnly(company.certificateExpiry)}
                {typeof days === "number" && days >= 0 && days <= 29 ? T.daysLeft(days) : ""}
              </p>
            )}
          </div>
          <Badge variant={look.badge}>{T.badges[status] ?? status}</Badge>
          {status !== "missing" && (
            <Button variant="ghost" size="sm" onClick={() => setConfirming(true)}>
              {T.remove}
            </Button>
          )}
        </div>
        <form onSubmit={(event) => void upload(event)} className="grid gap-3 sm:grid-cols-[1fr_1fr_auto] sm:items-end">
          <div className="space-y-1.5">
            <Label htmlFor="certificate-file">{T.file}</Label>
            <Input
              ref={fileInput}
              id="certificate-file"
              type="file"
              accept=".pfx,.p12,application/x-pkcs12"
              onChange={(event) => setFile(event.target.files?.[0] ?? null)}
            />
          </div>
          <div className="space-y-1.5">
            <Label htmlFor="certificate-password">{T.password}</Label>
            <PasswordInput id="certificate-password" autoComplete="off" value={password} onChange={(event) => setPassword(event.target.value)} />
          </div>
          <Button type="submit" disabled={busy || file === null || password === ""}>
            {busy && !confirming ? T.validating : status === "missing" ? T.install : T.replace}
          </Button>
        </form>
        {formError !== null && (
          <p role="alert" className="text-sm text-status-rejected">
            {formError}
          </p>
        )}
        <p className="text-xs text-muted">{T.footer}</p>
      </CardContent>
      <ConfirmDialog
        open={confirming}
        title={T.confirmTitle}
        message={T.confirmMessage}
        confirmLabel={T.remove}
        variant="destructive"
        loading={busy}
        error={removeError}
        onConfirm={() => void remove()}
        onClose={() => {
          setConfirming(false);
          setRemoveError(null);
        }}
      />
    </Card>
  );
}
