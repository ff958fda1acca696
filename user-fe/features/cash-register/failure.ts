import { ApiError, NetworkError, apiErrorMessage } from "@/shared/api";

// A command refused by the server while this computer sells offline arrives as a plain Error
// carrying the refusal's text; that text is the reason to show.
export function failureText(error: unknown, fallback: string): string {
  if (error instanceof ApiError || error instanceof NetworkError) return apiErrorMessage(error, fallback);
  if (error instanceof Error && error.message !== "") return error.message;
  return fallback;
}
