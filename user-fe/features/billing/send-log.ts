// How a send to the customer reads in the title's log, and the local moment its time input edits.

import { formatDateTime } from "@/shared/format";
import type { SendLogEntry } from "./records";
import { SEND_LOG_TEXTS as T } from "./texts";

export function sendLogLine(entry: SendLogEntry): string {
  return (
    (entry.channel === "email" ? T.email : T.whatsapp) +
    (entry.auto ? T.auto : "") +
    (entry.recipient ? T.to(entry.recipient) : "") +
    (entry.count > 1 ? T.count(entry.count) : "")
  );
}

export const sendLogMoment = (entry: SendLogEntry) => T.at(formatDateTime(entry.sentAt));

// Only WhatsApp sends the user logged by hand can be corrected or undone.
export const isHandLogged = (entry: SendLogEntry) => entry.channel === "whatsapp" && !entry.auto;

const pad2 = (n: number) => String(n).padStart(2, "0");

// The value of a local date-time input: the moment in this computer's time, to the minute.
export function toLocalMinute(iso: string): string {
  const date = new Date(iso);
  if (Number.isNaN(date.getTime())) return "";
  return `${date.getFullYear()}-${pad2(date.getMonth() + 1)}-${pad2(date.getDate())}T${pad2(date.getHours())}:${pad2(date.getMinutes())}`;
}

// A local date-time input's text read as local time, written as an ISO moment (null when empty or broken).
export function fromLocalMinute(text: string): string | null {
  if (!/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}$/.test(text)) return null;
  const date = new Date(text);
  return Number.isNaN(date.getTime()) ? null : date.toISOString();
}
