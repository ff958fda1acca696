// The back-end sends the user back from Bling to the settings with `bling` in the query. It is read
// once and taken out of the address, so a reload neither repeats the notice nor the message; what
// the card shows afterwards is the status the back-end answers.

import { BLING_TEXTS as T } from "./integrations-texts";

export type BlingCallback = { notice: string } | { error: string } | null;

export function readBlingCallback(value: string | null): BlingCallback {
  if (value === "ok") return { notice: T.connectedNotice };
  if (value !== null && T.callback[value]) return { error: T.callback[value] };
  return null;
}

// The address without `bling`, keeping every other parameter and the anchor.
export function addressWithoutBling(href: string): string {
  const url = new URL(href);
  url.searchParams.delete("bling");
  return url.pathname + url.search + url.hash;
}
