export { SyncPage } from "./components/SyncPage";
export { BrowserOfflineCard } from "./components/BrowserOfflineCard";
