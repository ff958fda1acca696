export { AuthProvider, useAuth, type AuthContextValue } from "./AuthProvider";
export { authApi, DEVICE_CREDENTIAL_HEADER, type LoginRequest, type Person, type UpdateMeRequest } from "./auth-api";
export { OfflineLoginError, StoreRequiredError, type OfflineRefusal } from "./errors";
export { noOfflineSignIn, type DeviceHooks, type OfflineMarker, type OfflineVerdict } from "./device-hooks";
export { PASSWORD_RULES, PASSWORD_MISMATCH, PASSWORD_CHECKLIST_TITLE, passwordError, type PasswordRule } from "./password-rules";
export { PasswordChecklist } from "./PasswordChecklist";
export { readStoredUser } from "./stored-session";
