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
