// Computers that sell offline: the device credential that authenticates their synchronisation,
// the queue report they send, and the list of them with what needs attention.

import { randomBytes } from "node:crypto";
import type { RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { requireRole } from "../guards.js";
import { json, noContent } from "../reply.js";
import type { SyncDevice } from "../sync/records.js";
import type { StubState } from "../state.js";
import { DEVICE_CREDENTIAL_HEADER, UNKNOWN_DEVICE_MESSAGE } from "./auth.js";

/** A computer that never reported, or has not for a day, is "silent". */
const SILENT_AFTER_MS = 24 * 60 * 60 * 1000;
/** A queue whose oldest record waits this long is "stuck". */
const STUCK_AFTER_MS = 30 * 60 * 1000;

export function issueDeviceCredential(state: StubState, storeId: string, name = "Caixa"): string {
  if (!state.stores.some((store) => store.id === storeId)) throw new Error(`backend-stub: no store ${storeId}`);
  const credential = `dc_${randomBytes(18).toString("base64url")}`;
  state.deviceCredentials.set(credential, { storeId });
  state.sync.devices.push(newDevice(state, credential, storeId, name));
  return credential;
}

function newDevice(state: StubState, credential: string, storeId: string, name: string): SyncDevice {
  return {
    id: `device-${state.sync.devices.length + 1}`,
    credential,
    storeId,
    name,
    lastSeenAt: null,
    appVersion: null,
    pendingCount: 0,
    rejectedCount: 0,
    oldestPendingAt: null,
  };
}

const DEVICE_NAME_MAX = 60;
const DEVICE_NAME_REQUIRED_MESSAGE = "Informe o nome deste computador.";
const DEVICE_NAME_TOO_LONG_MESSAGE = `O nome do computador pode ter até ${DEVICE_NAME_MAX} caracteres.`;

// An administrator or manager, signed in on the computer, registers it under a name; the
// credential is shown once, in this answer, and the computer keeps it in its secure storage.
function registerDevice(ctx: RequestContext) {
  const body = typeof ctx.body === "object" && ctx.body !== null ? (ctx.body as Record<string, unknown>) : {};
  const name = typeof body.name === "string" ? body.name.trim() : "";
  if (name === "") throw new HttpError(422, DEVICE_NAME_REQUIRED_MESSAGE);
  if (name.length > DEVICE_NAME_MAX) throw new HttpError(422, DEVICE_NAME_TOO_LONG_MESSAGE);
  const storeId = ctx.store!.id;
  const credential = issueDeviceCredential(ctx.state, storeId, name);
  const device = ctx.state.sync.devices.find((candidate) => candidate.credential === credential)!;
  return json({ id: device.id, name: device.name, storeId, credential }, 201);
}

/** The computer behind the request's credential, seen now; 401 when the server does not know it. */
export function deviceOf(ctx: RequestContext): SyncDevice {
  const header = ctx.headers[DEVICE_CREDENTIAL_HEADER];
  const credential = Array.isArray(header) ? header[0] : header;
  const grant = credential ? ctx.state.deviceCredentials.get(credential) : undefined;
  if (!credential || !grant) throw new HttpError(401, UNKNOWN_DEVICE_MESSAGE);
  let device = ctx.state.sync.devices.find((candidate) => candidate.credential === credential);
  if (!device) {
    // A credential set straight into the state by a test still names a computer.
    device = newDevice(ctx.state, credential, grant.storeId, "Caixa");
    ctx.state.sync.devices.push(device);
  }
  device.lastSeenAt = new Date().toISOString();
  return device;
}

const countOf = (value: unknown): number => (typeof value === "number" && Number.isInteger(value) && value >= 0 ? value : 0);

function heartbeat(ctx: RequestContext) {
  const device = deviceOf(ctx);
  const body = typeof ctx.body === "object" && ctx.body !== null ? (ctx.body as Record<string, unknown>) : {};
  device.pendingCount = countOf(body.pendingCount);
  device.rejectedCount = countOf(body.rejectedCount);
  device.oldestPendingAt = typeof body.oldestPendingAt === "string" ? body.oldestPendingAt : null;
  if (typeof body.appVersion === "string") device.appVersion = body.appVersion;
  return noContent();
}

function attentionOf(device: SyncDevice, now = Date.now()): "silent" | "queue_stuck" | null {
  if (device.lastSeenAt === null || now - Date.parse(device.lastSeenAt) > SILENT_AFTER_MS) return "silent";
  if (device.pendingCount > 0 && device.oldestPendingAt !== null && now - Date.parse(device.oldestPendingAt) > STUCK_AFTER_MS) return "queue_stuck";
  return null;
}

function listDevices(ctx: RequestContext) {
  const devices = ctx.state.sync.devices.filter((device) => device.storeId === ctx.store?.id);
  return json(
    devices.map((device) => ({
      id: device.id,
      name: device.name,
      attention: attentionOf(device),
      lastSeenAt: device.lastSeenAt,
      appVersion: device.appVersion,
      pendingCount: device.pendingCount,
      rejectedCount: device.rejectedCount,
      oldestPendingAt: device.oldestPendingAt,
    })),
  );
}

// Whether the server still knows a credential (401 when it does not), which store it belongs to,
// so that a computer never synchronises one store's copy for a user of another, and the name the
// computer was registered under.
function whoAmI(ctx: RequestContext) {
  const device = deviceOf(ctx);
  return json({ id: device.id, name: device.name, storeId: device.storeId });
}

export const deviceRoutes: RouteDefinition[] = [
  // The registers' own records only: no product, unit or customer changes.
  { method: "POST", path: "/devices/heartbeat", public: true, saysWhatItTouches: true, handler: heartbeat },
  { method: "GET", path: "/devices/me", public: true, handler: whoAmI },
  { method: "POST", path: "/devices", guards: [requireRole("admin", "manager")], saysWhatItTouches: true, handler: registerDevice },
  { method: "GET", path: "/devices", guards: [requireRole("admin", "manager")], handler: listDevices },
];
