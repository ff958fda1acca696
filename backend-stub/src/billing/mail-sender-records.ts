// The store's own SMTP account from which customers receive boletos. The password is write-only.

export interface StubMailSender {
  host: string;
  port: number;
  secure: boolean;
  username: string;
  fromEmail: string;
  fromName: string;
  verifiedAt: string | null;
  lastError: string | null;
}

export interface SmtpSecrets {
  password: string | null;
}

export function toMailSenderAnswer(sender: StubMailSender & SmtpSecrets) {
  const { password, ...visible } = sender;
  return { ...visible, hasPassword: password !== null };
}
