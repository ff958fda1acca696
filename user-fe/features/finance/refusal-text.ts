// What a failed finance save tells the shop: that the first try under this key may already be on
// record; the back-end's own reason when it refused the request (a date inside a closed month, a day
// out of range); that the outcome is unknown when the answer was lost; else the dialog's own sentence.

import { ApiError, mayHaveBeenBooked, saysKeyHoldsOtherData } from "@/shared/api";

export interface SaveFailureTexts {
  failed: string;
  unknown: string;
  savedBefore: string;
}

function refusalText(error: unknown, fallback: string): string {
  return error instanceof ApiError && error.status < 500 && error.message !== "" ? error.message : fallback;
}

export function saveFailureText(error: unknown, texts: SaveFailureTexts): string {
  if (saysKeyHoldsOtherData(error)) return texts.savedBefore;
  return refusalText(error, mayHaveBeenBooked(error) ? texts.unknown : texts.failed);
}
