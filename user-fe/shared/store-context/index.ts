export {
  FEATURES,
  PERMISSIONS,
  type FeatureKey,
  type PermissionKey,
  type FeatureFlag,
  type PermissionSetting,
  type Branding,
} from "./records";
export { brandConstants, iconUrl } from "./brand";
export { featureEnabled, permissionGranted, documentTitle, DEFAULT_BRANDING } from "./rules";
export { FeaturesProvider, useFeatures, FEATURES_PATH, type FeaturesContextValue } from "./FeaturesProvider";
export { PermissionsProvider, usePermissions, PERMISSIONS_PATH, type PermissionsContextValue } from "./PermissionsProvider";
export { BrandingProvider, useBranding, brandingPath, applyPrimaryColor } from "./BrandingProvider";
export { PageTitleProvider, usePageTitle } from "./PageTitleProvider";
export { ToastProvider, useToast, TOAST_LIFETIME_MS } from "./ToastProvider";
export { useCanEmitNfce, useNfceFeature, useNfseEnabled } from "./fiscal-hooks";
export { BrandMark, BrandIcon, BrandLink } from "./BrandMark";
export { withOfflineConfigFallback, type OfflineConfigReader, type OfflineStoreConfig } from "./offline-config";
export { STORE_CONTEXT_TEXTS } from "./texts";
export { useUserScopedList } from "./use-user-scoped-list";
