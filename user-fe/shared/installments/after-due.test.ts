import { describe, expect, it } from "vitest";
import { afterDueOverride, describeAfterDue, storeAfterDueRule, storeDefaultLabel, validateAfterDue, type AfterDueRule } from "./after-due";

describe("after-due rules", () => {
  it.each<[string, AfterDueRule, string | null]>([
    ["not applying needs no days", { action: "nao_aplicar", days: null }, null],
    ["protest after 2 days is too soon", { action: "protestar", days: 2 }, "O protesto vai de 3 a 29 dias após o vencimento."],
    ["protest after 3 days", { action: "protestar", days: 3 }, null],
    ["protest after 29 days", { action: "protestar", days: 29 }, null],
    ["protest after 30 days is too late", { action: "protestar", days: 30 }, "O protesto vai de 3 a 29 dias após o vencimento."],
    ["protest without days", { action: "protestar", days: null }, "O protesto vai de 3 a 29 dias após o vencimento."],
    ["negative listing after 1 day", { action: "negativar", days: 1 }, null],
    ["negative listing after 0 days", { action: "negativar", days: 0 }, "A negativação vai de 1 a 29 dias após o vencimento."],
    ["negative listing after 2.5 days", { action: "negativar", days: 2.5 }, "A negativação vai de 1 a 29 dias após o vencimento."],
    ["an unknown action", { action: "cobrar" as never, days: 5 }, "Escolha protestar, negativar ou não aplicar."],
  ])("validateAfterDue: %s", (_name, rule, message) => {
    expect(validateAfterDue(rule)).toBe(message);
  });

  it.each<[AfterDueRule | null, string | null]>([
    [null, null],
    [{ action: "nao_aplicar", days: 10 }, null],
    [{ action: "protestar", days: 0 }, null],
    [{ action: "protestar", days: null }, null],
    [{ action: "protestar", days: 10 }, "Protesto 10 dias após o vencimento"],
    [{ action: "negativar", days: 1 }, "Negativação no SERASA 1 dia após o vencimento"],
  ])("describeAfterDue(%j) → %j", (rule, sentence) => {
    expect(describeAfterDue(rule)).toBe(sentence);
  });

  it("the store's default option names its rule without the words after the due date", () => {
    expect(storeDefaultLabel({ action: "protestar", days: 10 })).toBe("Padrão da loja (Protesto 10 dias)");
    expect(storeDefaultLabel({ action: "nao_aplicar", days: null })).toBe("Padrão da loja (não aplicar)");
  });

  it("only a Banco do Brasil agreement has a store rule, absent fields meaning none", () => {
    expect(storeAfterDueRule({ provider: "sicoob", afterDueAction: "protestar", afterDueDays: 5 })).toBeNull();
    expect(storeAfterDueRule({ provider: "bb" })).toEqual({ action: "nao_aplicar", days: null });
    expect(storeAfterDueRule(null)).toBeNull();
  });

  it.each<[string, Parameters<typeof afterDueOverride>, ReturnType<typeof afterDueOverride>]>([
    ["the store's default sends nothing", ["padrao", "10"], { kind: "none" }],
    ["not applying sends no days", ["nao_aplicar", "10"], { kind: "override", fields: { afterDueAction: "nao_aplicar", afterDueDays: null } }],
    ["a protest sends its days", ["protestar", "10"], { kind: "override", fields: { afterDueAction: "protestar", afterDueDays: 10 } }],
    ["blank days are refused before sending", ["negativar", ""], { kind: "invalid", message: "A negativação vai de 1 a 29 dias após o vencimento." }],
  ])("the body for a page's choice: %s", (_name, args, expected) => {
    expect(afterDueOverride(...args)).toEqual(expected);
  });
});
