// What a failed finance save tells the shop: the back-end's own reason when it refused the request
// (a date inside a closed month, a day out of range), else the dialog's own sentence.

import { ApiError } from "@/shared/api";

export function refusalText(error: unknown, fallback: string): string {
  return error instanceof ApiError && error.status < 500 && error.message !== "" ? error.message : fallback;
}
