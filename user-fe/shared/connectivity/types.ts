type OfflineReason = "browser" | "server";

export interface ConnectivityState {
  online: boolean;
  // null while online; "browser": the machine has no network; "server": it has, but the server
  // did not answer.
  reason: OfflineReason | null;
}

export const ONLINE: ConnectivityState = Object.freeze({ online: true, reason: null });
