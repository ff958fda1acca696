export { sellersApi } from "./api";
export type * from "./api";
export { SettingsPage } from "./components/SettingsPage";
export { McpConsentPage } from "./consent/components/McpConsentPage";
