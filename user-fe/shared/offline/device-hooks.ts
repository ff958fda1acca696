// Offline sign-in plugged into the session: the operator copies of this computer's database.

import type { DeviceHooks, OfflineMarker } from "@/shared/session";
import { forgetDeviceCredential, notifyDeviceChange } from "./device-credential";
import { openOfflineDb } from "./lazy-db";
import { offlineSessionUser, rememberOperator, verifyOperatorOffline, withinOfflineWindow } from "./operators";

export const offlineDeviceHooks: DeviceHooks = {
  async verifyOperatorOffline(email, password) {
    const check = await verifyOperatorOffline(await openOfflineDb(), email, password);
    return check.ok ? { status: "accepted", user: check.user } : { status: "refused", reason: check.reason };
  },
  rememberOperator: async (email, password, user) => rememberOperator(await openOfflineDb(), email, password, user),
  forgetDeviceCredential,
  notifyDeviceChange,
  // A marker older than the offline sign-in's window, or from the future, is not trusted; the
  // user, and so the role, come from the operator record, never from browser storage alone.
  async restoreOfflineSession(marker: OfflineMarker) {
    const now = new Date();
    if (!withinOfflineWindow(marker.since, now)) return null;
    try {
      return await offlineSessionUser(await openOfflineDb(), marker.userId, now);
    } catch {
      return null;
    }
  },
};
