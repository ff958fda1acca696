import { describe, expect, it } from "vitest";
import { whatsappChatUrl, whatsappNumber } from "./whatsapp";

describe("WhatsApp links", () => {
  it.each([
    ["a mobile with area code", "11987654321", "5511987654321"],
    ["a mobile typed with marks", "(11) 98765-4321", "5511987654321"],
    ["a stored mobile with the country code", "5511987654321", "5511987654321"],
    ["a stored mobile with the country code, a plus and marks", "+55 (11) 98765-4321", "5511987654321"],
    ["a stored landline with the country code and a plus", "+55 11 3333-4444", "551133334444"],
    ["a landline", "1133334444", "551133334444"],
    ["no phone", null, ""],
    ["an empty phone", "", ""],
  ])("%s: %s → %s", (_name, stored, number) => {
    expect(whatsappNumber(stored)).toBe(number);
  });

  it("the click-to-chat link carries the number when there is one and the text encoded", () => {
    expect(whatsappChatUrl("5511987654321", "Olá & até")).toBe("https://wa.me/5511987654321?text=Ol%C3%A1%20%26%20at%C3%A9");
    expect(whatsappChatUrl("+55 (11) 98765-4321", "oi")).toBe("https://wa.me/5511987654321?text=oi");
    expect(whatsappChatUrl("11987654321", "oi")).toBe("https://wa.me/5511987654321?text=oi");
    expect(whatsappChatUrl(null, "Oi")).toBe("https://wa.me/?text=Oi");
  });
});

describe("whatsappChatUrl", () => {
  it.each<[string, string | null, string]>([
    ["a phone typed with marks", "(11) 98765-4321", "https://wa.me/5511987654321"],
    ["a phone stored with +55 gets the code once", "+55 (11) 98765-4321", "https://wa.me/5511987654321"],
    ["a phone stored with 55 gets the code once", "5511987654321", "https://wa.me/5511987654321"],
    ["a landline", "1133334444", "https://wa.me/551133334444"],
    ["no phone opens WhatsApp to choose the contact", null, "https://wa.me/"],
    ["a phone without digits", "sem telefone", "https://wa.me/"],
  ])("%s", (_name, phone, address) => {
    expect(whatsappChatUrl(phone, "x")).toBe(address + "?text=x");
  });

  it("percent-encodes the message: names, line breaks, the typeable line and the Pix code", () => {
    const text = "Olá, José & Cia!\n\n23793.38128 60000.000003 #1+2=3?";
    const link = whatsappChatUrl("11987654321", text);
    expect(link).toBe("https://wa.me/5511987654321?text=" + encodeURIComponent(text));
    expect(new URL(link).searchParams.get("text")).toBe(text);
  });
});
