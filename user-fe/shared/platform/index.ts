export { getPlatformKind, platformCapabilities } from "./kind";
export { platform } from "./platform";
export { webPlatform } from "./web-platform";
export { saveFileFilterFor, type SaveFileFilter } from "./save-file-filters";
export { PlatformBoot } from "./PlatformBoot";
export {
  PLATFORM_OPERATIONS,
  type Platform,
  type PlatformKind,
  type PlatformCapabilities,
  type UpdateInfo,
  type PrinterInfo,
  type DownloadProgress,
} from "./types";
export { copyText } from "./copy-text";
