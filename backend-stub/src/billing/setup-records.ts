// What the billing tab of the settings keeps beside the agreement: the write-only credentials, the
// last connection test, the reminder settings, the monthly charges and the store's own e-mail
// sender. Per store; a store without an entry has none of them yet.

import type { SmtpSecrets, StubMailSender } from "./mail-sender-records.js";
import type { StubReminders, StubSubscription } from "./subscription-records.js";

export interface StubBankSecrets {
  clientId: string | null;
  clientSecret: string | null;
  appKey: string | null;
  certificatePem: string | null;
  privateKeyPem: string | null;
}

interface StubAccountTest {
  ok: boolean;
  message: string;
  testedAt: string;
}

export interface BillingSetupState {
  secrets: Map<string, StubBankSecrets>;
  tests: Map<string, StubAccountTest>;
  reminders: Map<string, StubReminders>;
  subscriptions: StubSubscription[];
  mailSenders: Map<string, StubMailSender & SmtpSecrets>;
  /** Scripted answer of the bank to the next connection tests, by store: the refusal's text. */
  bankTestRefusals: Map<string, string>;
  /**
   * Scripted answer of the SMTP server to the sender tests, by store. The stand-in reaches no real
   * server: a store without a script gets a test that did not pass, never a pass by default.
   */
  smtpReplies: Map<string, SmtpReply>;
}

/** What the SMTP server said to a test: whether it took the message, and its words. */
interface SmtpReply {
  accepted: boolean;
  text: string;
}

export function emptyBillingSetup(): BillingSetupState {
  return { secrets: new Map(), tests: new Map(), reminders: new Map(), subscriptions: [], mailSenders: new Map(), bankTestRefusals: new Map(), smtpReplies: new Map() };
}
