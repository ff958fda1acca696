export { SyncPage } from "./components/SyncPage";
export { BrowserOfflineCard } from "./components/BrowserOfflineCard";
export { SYNC_TEXTS } from "./texts";
