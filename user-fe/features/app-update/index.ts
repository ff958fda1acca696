export { DesktopUpdateBanner, type UpdateBannerProps } from "./components/DesktopUpdateBanner";
export { WebUpdateBanner } from "./components/WebUpdateBanner";
export { useAppUpdate, type AppUpdate, type UpdatePhase } from "./hooks/use-app-update";
export { UPDATE_TEXTS } from "./texts";
