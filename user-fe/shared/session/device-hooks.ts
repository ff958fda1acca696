import { SECURE_KEYS } from "@/shared/config";
import { platform } from "@/shared/platform";
import type { SessionUser } from "@/shared/api";
import type { OfflineRefusal } from "./errors";

export type OfflineVerdict =
  | { status: "accepted"; user: SessionUser }
  | { status: "refused"; reason: OfflineRefusal }
  // This build keeps no operator copies: a sign-in without the server is not possible.
  | { status: "unavailable" };

// What a sign-in without the server leaves in local storage, so that a restart keeps the session.
export interface OfflineMarker {
  userId: string;
  since: string;
}

// What the sign-in needs of the device: its offline copy of the operators and its credential.
// The offline copy arrives with offline operation; until then the sign-in without a server
// answers "unavailable", and the sign-in fails with the network error as on a device without
// a credential.
export interface DeviceHooks {
  verifyOperatorOffline(email: string, password: string): Promise<OfflineVerdict>;
  rememberOperator(email: string, password: string, user: SessionUser): Promise<void>;
  forgetDeviceCredential(): Promise<void>;
  notifyDeviceChange(): void;
  // The user of a session opened offline earlier, or null when the marker is not to be trusted.
  restoreOfflineSession(marker: OfflineMarker): Promise<SessionUser | null>;
}

export const noOfflineSignIn: DeviceHooks = {
  verifyOperatorOffline: async () => ({ status: "unavailable" }),
  rememberOperator: async () => {},
  forgetDeviceCredential: () => platform.secureDelete(SECURE_KEYS.deviceCredential),
  notifyDeviceChange: () => {},
  restoreOfflineSession: async () => null,
};
