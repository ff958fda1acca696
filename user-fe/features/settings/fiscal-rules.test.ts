import { describe, expect, it } from "vitest";
import type { ReadinessItem } from "./api";
import { formatRange, gapLabel, inutilizeProblem, readinessStateLabel, saleStatusLabel } from "./fiscal-rules";

const item = (status: ReadinessItem["status"]): ReadinessItem => ({ key: status, label: status, status, detail: null, href: null });

describe("formatRange and the gap's label", () => {
  it.each([
    [{ from: 15, to: 15 }, "15", "Nº 15"],
    [{ from: 15, to: 18 }, "15 a 18", "Nºs 15 a 18"],
  ])("%o reads %s", (range, text, label) => {
    expect(formatRange(range)).toBe(text);
    expect(gapLabel(range)).toBe(label);
  });

  it.each([
    ["rejeitada", "venda rejeitada"],
    ["cancelada", "venda cancelada antes da nota"],
    ["pendente", "pendente"],
  ])("a sale %s reads %s", (status, label) => expect(saleStatusLabel(status)).toBe(label));
});

describe("readinessStateLabel", () => {
  it.each([
    [true, [item("valid"), item("valid")], "Pronta para emitir"],
    [true, [item("valid"), item("warning")], "Pronta, com avisos"],
    [false, [item("missing"), item("missing"), item("warning"), item("valid")], "3 item(ns) pendente(s)"],
  ])("ready %s with %o reads %s", (ready, items, label) => expect(readinessStateLabel({ ready, items })).toBe(label));
});

describe("inutilizeProblem", () => {
  const gap = { from: 15, to: 18 };
  const reason = "rejeitada no balcão";
  const RANGE = "Informe a faixa: o primeiro número precisa ser menor ou igual ao último.";
  it.each([
    [{ from: "15", to: "18", reason }, null],
    [{ from: "16", to: "16", reason }, null],
    [{ from: "0", to: "18", reason }, RANGE],
    [{ from: "", to: "18", reason }, RANGE],
    [{ from: "18", to: "15", reason }, RANGE],
    [{ from: "14", to: "18", reason }, "A faixa precisa ficar dentro dos números pulados (15 a 18)."],
    [{ from: "15", to: "19", reason }, "A faixa precisa ficar dentro dos números pulados (15 a 18)."],
    [{ from: "15", to: "18", reason: "  14 caracteres  ".replace("14 caracteres", "abcdefghijklmn") }, "Escreva a justificativa com pelo menos 15 letras."],
    [{ from: "15", to: "18", reason: "abcdefghijklmno" }, null],
  ])("%o gives %s", (input, problem) => expect(inutilizeProblem(input, gap)).toBe(problem));
});
