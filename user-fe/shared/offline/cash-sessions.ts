// The cash register read from the local copy: the pulled sessions with the openings and closings
// recorded here that the copy does not show yet.

import type { SessionUser } from "@/shared/api";
import type { CashSession, CurrentCashRegister } from "@/shared/records";
import type { OfflineDb } from "./db";
import { OutboxType } from "./outbox-record";
import { CONFIG_ID } from "./records";
import { unreflectedCommands } from "./store-commands";

const pad = (value: number) => String(value).padStart(2, "0");

// The computer's own calendar day: the session opened at that counter on that day.
function localDate(iso: string): string {
  const date = new Date(iso);
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

const numberOrNull = (value: unknown): number | null => (typeof value === "number" ? value : null);
const textOrNull = (value: unknown): string | null => (typeof value === "string" ? value : null);

export async function rebuildCashSessions(db: OfflineDb): Promise<CashSession[]> {
  const sessions = new Map((await db.cashSessions.toArray()).map((session) => [session.id, { ...session }]));
  const commands = await unreflectedCommands(db, [OutboxType.CASH_SESSION_OPEN, OutboxType.CASH_SESSION_CLOSE]);
  for (const record of commands) {
    const payload = record.payload;
    if (record.type === OutboxType.CASH_SESSION_OPEN) {
      const id = String(payload.id);
      const known = sessions.get(id);
      if (known) {
        if (known.number == null) known.number = numberOrNull(record.result?.number);
        continue;
      }
      sessions.set(id, {
        id,
        date: textOrNull(record.result?.date) ?? localDate(record.occurredAt),
        number: numberOrNull(record.result?.number),
        shift: textOrNull(payload.shift),
        status: "open",
        openedAt: record.occurredAt,
        openedByUserId: record.operatorUserId,
        openingChange: Number(payload.openingChange) || 0,
        closingChange: null,
        closedAt: null,
      });
      continue;
    }
    const session = sessions.get(String(payload.sessionId));
    if (!session || session.status !== "open") continue;
    session.status = "closed";
    session.closedAt = record.occurredAt;
    session.closingChange = numberOrNull(payload.closingChange);
  }
  return [...sessions.values()];
}

const newestOpened = (a: CashSession, b: CashSession) => b.openedAt.localeCompare(a.openedAt);

export async function localCurrentCashRegister(db: OfflineDb, user: Pick<SessionUser, "id">): Promise<CurrentCashRegister> {
  const company = (await db.config.get(CONFIG_ID))?.company ?? {};
  const perUser = company.cashRegisterPerUser === true;
  const all = await rebuildCashSessions(db);
  const sessions = perUser ? all.filter((session) => session.openedByUserId === user.id) : all;

  const open = sessions.filter((session) => session.status === "open");
  const current = [...open.filter((session) => session.openedByUserId === user.id).sort(newestOpened), ...open.filter((session) => session.openedByUserId !== user.id).sort(newestOpened)][0];
  const lastClosed = sessions
    .filter((session) => session.status === "closed")
    .sort((a, b) => (b.closedAt ?? "").localeCompare(a.closedAt ?? ""))[0];
  const opener = current ? await db.people.get(current.openedByUserId) : undefined;

  return {
    requireOpenCashRegister: company.requireOpenCashRegister === true,
    cashRegisterPerUser: perUser,
    session: current
      ? {
          id: current.id,
          date: current.date,
          number: current.number,
          shift: current.shift,
          status: current.status,
          openedAt: current.openedAt,
          openedByUserId: current.openedByUserId,
          openedByName: opener?.name ?? null,
          openingChange: current.openingChange,
        }
      : null,
    suggestedOpeningChange: lastClosed ? (lastClosed.closingChange ?? lastClosed.openingChange) : null,
  };
}
