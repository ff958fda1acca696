export {
  buildConfig,
  apiBaseUrl,
  pinnedStoreSlug,
  multiStore,
  devToolsEnabled,
  normalizeSlug,
  resolveStoreSlug,
  readBuildConfig,
  DEMO_API_BASE_URL,
  type BuildConfig,
  type BuildEnvironment,
} from "./build-config";
export { publicUrl, publicUrlFrom, PUBLIC_SITE_NOT_CONFIGURED, type PublicUrl } from "./public-url";
export {
  LOCAL_KEYS,
  SESSION_KEYS,
  SECURE_KEYS,
  WEB_SECURE_PREFIX,
  WEB_DEVICE_SETTING_PREFIX,
} from "./storage-keys";
