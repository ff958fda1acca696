export { DesktopUpdateBanner } from "./components/DesktopUpdateBanner";
export { WebUpdateBanner } from "./components/WebUpdateBanner";
