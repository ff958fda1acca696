import { ApiError, NetworkError } from "@/shared/api";
import { OfflineLoginError, StoreRequiredError } from "@/shared/session";
import { AUTH_TEXTS as T } from "./texts";

const OFFLINE_TEXTS: Record<string, string> = { wrong: T.offlineWrong, expired: T.offlineExpired, inactive: T.offlineInactive };

// The message the sign-in page shows for a failed sign-in, tested in this order.
export function loginErrorMessage(error: unknown): string {
  if (error instanceof StoreRequiredError) return T.storeRequired;
  if (error instanceof OfflineLoginError) return OFFLINE_TEXTS[error.reason] ?? T.offlineUnknown;
  if (error instanceof NetworkError) return T.network;
  if (error instanceof ApiError && error.status === 400) return T.unknownStore;
  return T.wrongCredentials;
}
