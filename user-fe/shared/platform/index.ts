export { getPlatformKind, platformCapabilities } from "./kind";
export { platform } from "./platform";
export { PlatformBoot } from "./PlatformBoot";
export {
  type PlatformKind,
  type UpdateInfo,
  type PrinterInfo,
} from "./types";
export { copyText } from "./copy-text";
