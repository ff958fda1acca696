export { settingsApi, sellersApi, mcpApi, MAIL_SENDER_PATH } from "./api";
export type * from "./api";
export { pixKeyKind, pixKeyError, PIX_KEY_INVALID, type PixKeyKind } from "./pix-key";
export { SettingsPage } from "./components/SettingsPage";
export { fieldKeyFromLabel, offeredTabs, ASSET_PRESETS, ASSET_PRESET_LABELS, SETTINGS_TABS, type SettingsTab } from "./rules";
export { SETTINGS_TEXTS } from "./texts";
export { McpConsentPage } from "./consent/components/McpConsentPage";
