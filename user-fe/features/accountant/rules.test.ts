import { describe, expect, test } from "vitest";
import { accountantBody, accountantSchema, contentLines, isLinkDateAllowed, linkDateBounds, pendingLine } from "./rules";

const VALID = { name: "Marta Lima", email: "marta@contabil.test", office: "", linkValidityDays: "30", autoSendEnabled: false, autoSendDay: "5" };
const problem = (change: Record<string, unknown>) => {
  const result = accountantSchema.safeParse({ ...VALID, ...change });
  return result.success ? null : result.error.issues[0]!.message;
};

describe("accountant form", () => {
  test.each<[string, Record<string, unknown>, string | null]>([
    ["a name of one letter", { name: " M " }, "Informe o nome do contador"],
    ["a broken e-mail", { email: "marta@" }, "E-mail inválido"],
    ["an office over 120 characters", { office: "x".repeat(121) }, "No máximo 120 caracteres"],
    ["an empty day count, read as 0", { linkValidityDays: "" }, "Pelo menos 1 dia"],
    ["a fractional day count", { linkValidityDays: "1.5" }, "Dias inteiros"],
    ["a text day count", { linkValidityDays: "trinta" }, "Dias inteiros"],
    ["91 days", { linkValidityDays: "91" }, "No máximo 90 dias"],
    // Read the Brazilian way, never by a number rule that takes "1.000" for 1 or "0x1E" for 30.
    ["a thousand days, grouped", { linkValidityDays: "1.000" }, "No máximo 90 dias"],
    ["a day count in hexadecimal", { linkValidityDays: "0x1E" }, "Dias inteiros"],
    ["a day count with an exponent", { linkValidityDays: "3e1" }, "Dias inteiros"],
    ["a day before the first", { autoSendDay: "-1" }, "De 1 a 28"],
    ["day 29", { autoSendDay: "29" }, "De 1 a 28"],
    ["an empty day", { autoSendDay: "" }, "De 1 a 28"],
    ["a fractional day", { autoSendDay: "2.5" }, "Dia inteiro"],
    ["90 days and day 28", { linkValidityDays: "90", autoSendDay: "28" }, null],
    ["the saved numbers, never edited", { linkValidityDays: 30, autoSendDay: 5 }, null],
  ])("%s: %s", (_name, change, message) => {
    expect(problem(change)).toBe(message);
  });

  test("the body trims and sends a blank office as null", () => {
    const values = accountantSchema.parse({ ...VALID, name: "  Marta Lima ", office: "   " });
    expect(accountantBody(values)).toEqual({ name: "Marta Lima", email: "marta@contabil.test", office: null, linkValidityDays: 30, autoSendEnabled: false, autoSendDay: 5 });
    expect(accountantBody(accountantSchema.parse({ ...VALID, office: " Escritório Lima " })).office).toBe("Escritório Lima");
  });
});

describe("package contents", () => {
  const counts = { nfceAuthorized: 3, nfceCancelled: 1, nfseAuthorized: 0, nfseCancelled: 0, events: 1, closingIncluded: true };
  test("the page lists all five counts, zeros included; the public page only the present ones", () => {
    expect(contentLines(counts)).toEqual([
      "3 NFC-e autorizada(s)", "1 NFC-e cancelada(s)", "0 NFS-e autorizada(s)", "0 NFS-e cancelada(s)", "1 evento(s) de cancelamento",
      "Fechamento financeiro do mês", "Planilha resumo das notas",
    ]);
    expect(contentLines({ ...counts, closingIncluded: false }, true)).toEqual(["3 NFC-e autorizada(s)", "1 NFC-e cancelada(s)", "1 evento(s) de cancelamento", "Planilha resumo das notas"]);
  });

  test("a pending invoice with and without its series", () => {
    const pending = { kind: "NFC-e", number: 102, series: 1, issuedAt: "2025-06-03T14:05:00.000Z", amount: 12 };
    expect(pendingLine(pending).replace(/\u00a0/g, " ")).toMatch(/^NFC-e 102 \(série 1\), 03\/06\/2025.*11:05, R\$ 12,00$/);
    expect(pendingLine({ ...pending, series: null })).toMatch(/^NFC-e 102, /);
  });
});

describe("link date", () => {
  test("from today to today + 90 days, prefilled with the accountant's days or 30", () => {
    expect(linkDateBounds("2026-12-16", 10)).toEqual({ min: "2026-12-16", max: "2027-03-16", initial: "2026-12-26" });
    expect(linkDateBounds("2026-12-16", undefined).initial).toBe("2027-01-15");
    expect([isLinkDateAllowed("2027-03-16", "2026-12-16"), isLinkDateAllowed("2027-03-17", "2026-12-16"), isLinkDateAllowed("2026-12-15", "2026-12-16"), isLinkDateAllowed("", "2026-12-16")]).toEqual([true, false, false, false]);
  });
});
