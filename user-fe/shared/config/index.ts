export {
  apiBaseUrl,
  pinnedStoreSlug,
  multiStore,
  devToolsEnabled,
  resolveStoreSlug,
} from "./build-config";
export { publicUrl, PUBLIC_SITE_NOT_CONFIGURED, type PublicUrl } from "./public-url";
export {
  LOCAL_KEYS,
  SESSION_KEYS,
  SECURE_KEYS,
  WEB_SECURE_PREFIX,
  WEB_DEVICE_SETTING_PREFIX,
} from "./storage-keys";
