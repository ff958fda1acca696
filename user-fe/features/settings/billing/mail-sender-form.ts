// The e-mail sender's working copy: presets, the port and its security, and the body of a save.

import type { MailSender } from "@/features/settings/api";

export interface MailSenderForm {
  host: string;
  port: string;
  // TLS from the start (465); otherwise STARTTLS (587).
  secure: boolean;
  username: string;
  password: string;
  fromEmail: string;
  fromName: string;
}

export const MAIL_SENDER_DEFAULTS: MailSenderForm = { host: "", port: "587", secure: false, username: "", password: "", fromEmail: "", fromName: "" };

export const SMTP_PRESETS = [
  { label: "Google", host: "smtp.gmail.com" },
  { label: "Microsoft", host: "smtp.office365.com" },
] as const;

const MAX_PORT_DIGITS = 5;
const TLS_PORT = "465";
// The same bound and words as the server's, so the field refuses what the save would.
const MAX_PORT = 65535;
const PORT_INVALID = "Porta inválida: de 1 a 65535.";

export function portProblem(port: string): string | null {
  const value = Number(port);
  return /^\d+$/.test(port) && value >= 1 && value <= MAX_PORT ? null : PORT_INVALID;
}

// Every change of the port decides the security: TLS from the start only on 465.
export function withPort(form: MailSenderForm, typed: string): MailSenderForm {
  const port = typed.replace(/\D/g, "").slice(0, MAX_PORT_DIGITS);
  return { ...form, port, secure: port === TLS_PORT };
}

export function withPreset(form: MailSenderForm, host: string): MailSenderForm {
  return { ...form, host, port: "587", secure: false };
}

export const securityLabel = (secure: boolean) => (secure ? "TLS direto (465)" : "STARTTLS (587)");

// The stored sender as the form shows it; the password never comes back.
export function formFromSender(sender: MailSender): MailSenderForm {
  return { host: sender.host, port: String(sender.port), secure: sender.secure, username: sender.username, password: "", fromEmail: sender.fromEmail, fromName: sender.fromName };
}

// The stored password belongs to the server and the user it was typed for.
export function storedPasswordApplies(form: MailSenderForm, stored: MailSender | null): boolean {
  return stored !== null && stored.hasPassword && form.host.trim() === stored.host && form.username.trim() === stored.username;
}

export const PASSWORD_FOR_NEW_SERVER = "Com outro servidor ou usuário, informe a senha de aplicativo.";

// A save whose server or user changed must carry a new password, or the stored one would be
// tried on the new server.
export function mailSenderProblem(form: MailSenderForm, stored: MailSender | null): string | null {
  const port = portProblem(form.port);
  if (port) return port;
  if (stored !== null && stored.hasPassword && form.password === "" && !storedPasswordApplies(form, stored)) return PASSWORD_FOR_NEW_SERVER;
  return null;
}

export function mailSenderBody(form: MailSenderForm) {
  return {
    host: form.host.trim(),
    port: Number(form.port),
    secure: form.secure,
    username: form.username.trim(),
    fromEmail: form.fromEmail.trim(),
    fromName: form.fromName.trim(),
    ...(form.password === "" ? {} : { password: form.password }),
  };
}
