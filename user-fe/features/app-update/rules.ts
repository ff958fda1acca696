import type { UpdatePhase } from "./hooks/use-app-update";
import { UPDATE_TEXTS } from "./texts";

export function desktopBannerText(phase: UpdatePhase, version: string, pending: number, error: string | null): string {
  let sentence: string;
  if (phase === "installing") sentence = UPDATE_TEXTS.installing(version);
  else if (pending > 0) sentence = UPDATE_TEXTS.waitingForQueue(version, pending);
  else sentence = UPDATE_TEXTS.ready(version);
  return phase === "error" && error ? sentence + " " + error : sentence;
}
