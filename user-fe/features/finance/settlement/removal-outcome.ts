// Whether a cancel or a delete whose answer was lost took effect after all. A failure that may
// follow a first try that worked (no answer, a server error, 409 "já está cancelado" on the retry)
// is not the last word: the title's state is read again, from its structured fields, never from
// the text of a blocker.

import { ApiError, mayHaveBeenBooked } from "@/shared/api";
import { financeApi } from "../api";

export type RemovalAction = "cancel" | "delete";

// true: it took effect; false: it did not; null: it cannot be known now.
export async function removalTookEffect(titleId: string, action: RemovalAction, failure: unknown): Promise<boolean | null> {
  if (!mayHaveBeenBooked(failure)) return false;
  try {
    const removal = await financeApi.getTitleRemoval(titleId);
    if (action === "delete") return false;
    return typeof removal?.cancelled === "boolean" ? removal.cancelled : null;
  } catch (readFailure) {
    // A deleted title is no longer there to be read.
    if (action === "delete" && readFailure instanceof ApiError && readFailure.status === 404) return true;
    return null;
  }
}
