// WhatsApp's click-to-chat link, for the customer's number on quotes and service orders and for
// the store's own number on the public quote page.

import { stripCountryCode } from "./phone";

const WHATSAPP_CHAT = "https://wa.me/";

// The stored number may already carry Brazil's code ("5511..."): it is taken off first, so the
// link never asks for "5555...".
export function whatsappNumber(stored: string | null | undefined): string {
  const digits = stripCountryCode(stored);
  return digits === "" ? "" : "55" + digits;
}

// Without a number the link opens WhatsApp with the text, to pick the contact there.
export function whatsappChatUrl(stored: string | null | undefined, text: string): string {
  return WHATSAPP_CHAT + whatsappNumber(stored) + "?text=" + encodeURIComponent(text);
}
