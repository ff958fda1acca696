import { describe, expect, it } from "vitest";
import { boletoPreview, row, slip } from "./fixtures.testing";
import { chargeBadge, chargesByInstallment, ratesSentence, rowBoletoAction } from "./rules";

describe("a receivable row's boleto action", () => {
  it.each([
    ["an open row without a slip issues one", row(), null, true, { kind: "issue", label: null }],
    ["before the slips loaded nothing is offered", row(), null, false, { kind: "none" }],
    ["an overdue row without a slip offers nothing", row({ overdue: true }), null, true, { kind: "none" }],
    ["a payable never", row({ direction: "payable" }), null, true, { kind: "none" }],
    ["an issued slip is viewed, its number shortened", row(), slip(), true, { kind: "view", label: "Boleto nº 1001" }],
    ["a cancelled slip shows its number and issues again", row(), slip({ status: "baixado" }), true, { kind: "issue", label: "Boleto nº 1001" }],
    ["a cancelled slip of an overdue row only shows", row({ overdue: true }), slip({ status: "baixado" }), true, { kind: "label", label: "Boleto nº 1001" }],
    ["a slip without a number is just a boleto", row(), slip({ nossoNumero: null }), true, { kind: "view", label: null }],
  ] as const)("%s", (_name, installment, charge, loaded, expected) => {
    expect(rowBoletoAction(installment, charge, loaded)).toMatchObject(expected);
  });

  it.each([
    [slip({ status: "liquidado" }), "Pago", "success"],
    [slip({ status: "baixado" }), "Cancelado", "muted"],
    [slip({ dueDate: "2026-03-14" }), "Vencido", "danger"],
    [slip({ dueDate: "2026-03-15" }), "Registrado", "outline"],
  ] as const)("the badge of %o", (charge, label, tone) => {
    expect(chargeBadge(charge, "2026-03-15")).toEqual({ label, tone });
  });

  it("keeps the slip the bank has not written off, else the latest", () => {
    const kept = chargesByInstallment([slip({ id: "old", status: "baixado" }), slip({ id: "new" }), slip({ id: "later", status: "baixado" }), slip({ id: "x", installmentId: "i2", status: "baixado" })]);
    expect([kept.get("i1")?.id, kept.get("i2")?.id]).toEqual(["new", "x"]);
  });

  it.each([
    [2, 1, ", e após o vencimento multa 2% e juros 1% ao mês"],
    [2.5, 0, ", e após o vencimento multa 2.5%"],
    [0, 0, ", sem multa nem juros"],
  ])("rates %s and %s", (penalty, interest, sentence) => {
    expect(ratesSentence(boletoPreview({ latePenaltyPercent: penalty, monthlyInterestPercent: interest }))).toBe(sentence);
  });
});
