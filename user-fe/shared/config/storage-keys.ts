// Every name under which the interface keeps something, in one place, so that no two layers
// spell a key differently.

// Browser local storage (shared by the tabs of one origin; inside the shell, per installation).
export const LOCAL_KEYS = {
  token: "erp_token",
  user: "erp_user",
  offlineSession: "erp_offline_session",
  branding: "erp_branding",
  sidebarCollapsed: "erp_sidebar_collapsed",
  posScannerMode: "erp_pos_scanner_mode",
} as const;

// Browser session storage (one tab, gone when it closes).
export const SESSION_KEYS = {
  sessionExpired: "erp_session_expired",
  returnTo: "erp_return_to",
} as const;

// Secure storage of the platform: the system's credential store inside the shell.
export const SECURE_KEYS = {
  refreshToken: "refresh_token",
  deviceCredential: "device_credential",
} as const;

// In a browser both live in local storage under these prefixes.
export const WEB_SECURE_PREFIX = "erp_";
export const WEB_DEVICE_SETTING_PREFIX = "erp_device_";
