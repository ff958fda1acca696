// Operators who may sign in without a connection: every online sign-in on a computer with a device
// credential leaves a salted PBKDF2 hash of the password here, never the password itself.

import type { SessionUser } from "@/shared/api";
import type { OfflineDb } from "./db";
import { boundStoreId } from "./meta";
import type { OperatorCredential } from "./records";

const OPERATOR_ITERATIONS = 600_000;
const OFFLINE_SIGN_IN_WINDOW_MS = 604_800_000;
const SALT_BYTES = 16;
const HASH_BITS = 256;

type OperatorRefusal = "unknown" | "expired" | "inactive" | "wrong";
export type OperatorCheck = { ok: true; user: SessionUser } | { ok: false; reason: OperatorRefusal };

const normalizeEmail = (email: string) => email.trim().toLowerCase();

function toBase64(bytes: Uint8Array): string {
  let binary = "";
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary);
}

function fromBase64(text: string): Uint8Array<ArrayBuffer> {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let index = 0; index < binary.length; index += 1) bytes[index] = binary.charCodeAt(index);
  return bytes;
}

async function hashPassword(password: string, salt: Uint8Array<ArrayBuffer>, iterations: number): Promise<string> {
  const key = await crypto.subtle.importKey("raw", new TextEncoder().encode(password), "PBKDF2", false, ["deriveBits"]);
  const bits = await crypto.subtle.deriveBits({ name: "PBKDF2", hash: "SHA-256", salt, iterations }, key, HASH_BITS);
  return toBase64(new Uint8Array(bits));
}

// Every position is compared whatever the first difference, so the time says nothing of where
// the texts part.
export function sameText(a: string, b: string): boolean {
  if (a.length !== b.length) return false;
  let difference = 0;
  for (let index = 0; index < a.length; index += 1) difference |= a.charCodeAt(index) ^ b.charCodeAt(index);
  return difference === 0;
}

export async function rememberOperator(
  db: OfflineDb,
  email: string,
  password: string,
  user: SessionUser,
  iterations = OPERATOR_ITERATIONS,
  now: Date = new Date(),
): Promise<void> {
  const salt = crypto.getRandomValues(new Uint8Array(SALT_BYTES));
  const record: OperatorCredential = {
    email: normalizeEmail(email),
    userId: user.id,
    salt: toBase64(salt),
    iterations,
    hash: await hashPassword(password, salt, iterations),
    user,
    verifiedAt: now.toISOString(),
  };
  await db.operators.put(record);
}

// A verification date in the future (a clock set back since) proves nothing: it counts as
// expired, like one older than the window.
export function withinOfflineWindow(verifiedAt: string, now: Date): boolean {
  const age = now.getTime() - Date.parse(verifiedAt);
  return Number.isFinite(age) && age >= 0 && age <= OFFLINE_SIGN_IN_WINDOW_MS;
}

export async function verifyOperatorOffline(db: OfflineDb, email: string, password: string, now: Date = new Date()): Promise<OperatorCheck> {
  const record = await db.operators.get(normalizeEmail(email));
  if (!record) return { ok: false, reason: "unknown" };
  if (!withinOfflineWindow(record.verifiedAt, now)) return { ok: false, reason: "expired" };
  if (await blockedInCopy(db, record)) return { ok: false, reason: "inactive" };
  const hash = await hashPassword(password, fromBase64(record.salt), record.iterations);
  if (!sameText(hash, record.hash)) return { ok: false, reason: "wrong" };
  return { ok: true, user: record.user };
}

// The operator's store differs from the copy's, or the copy knows the person as inactive; a
// person missing from the copy does not block.
async function blockedInCopy(db: OfflineDb, record: OperatorCredential): Promise<boolean> {
  const storeId = await boundStoreId(db);
  if (storeId !== null && record.user.storeId && record.user.storeId !== storeId) return true;
  const person = await db.people.get(record.userId);
  return person !== undefined && person.active === false;
}

// The user of a session opened offline earlier, as the operator record keeps it, while that
// record's online sign-in is inside the window and the person is not blocked in the copy.
export async function offlineSessionUser(db: OfflineDb, userId: string, now: Date = new Date()): Promise<SessionUser | null> {
  const record = await db.operators.where("userId").equals(userId).first();
  if (!record || !withinOfflineWindow(record.verifiedAt, now) || (await blockedInCopy(db, record))) return null;
  return record.user;
}
