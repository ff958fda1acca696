import { describe, expect, test } from "vitest";
import { PASSWORD_RULES, passwordError } from "./password-rules";

describe("password rules", () => {
  test.each<[string, string | null, string[]]>([
    ["Ab1!", "Mínimo 8 caracteres", ["upper", "digit", "special"]],
    ["abcd1234", "Precisa de letra maiúscula", ["length", "digit"]],
    ["Abcd1234", "Precisa de caractere especial", ["length", "upper", "digit"]],
    ["Abcdefg!", "Precisa de número", ["length", "upper", "special"]],
    ["Abcd 1234", null, ["length", "upper", "digit", "special"]],
    ["Ábcdef12", "Precisa de letra maiúscula", ["length", "digit", "special"]],
    ["Senha#2026", null, ["length", "upper", "digit", "special"]],
  ])("%j → %j", (password, error, met) => {
    expect(passwordError(password)).toBe(error);
    expect(PASSWORD_RULES.filter((rule) => rule.test(password)).map((rule) => rule.id)).toEqual(met);
  });
});
