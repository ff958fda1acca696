import { describe, expect, it, vi } from "vitest";
import { shopToday } from "@/shared/format";
import { boletoBadgeLabel, boletoStatusLabel, formatNossoNumero } from "./rules";

describe("formatNossoNumero", () => {
  it.each<[string | null, string | null]>([
    ["00000000000000012345", "12345"],
    ["00012345678901234567", "8901234567"],
    ["00000000000012345678", "12345678"],
    ["00100000000000000001", "00100000000000000001"],
    ["00000000000000000000", "0"],
    ["12345678901234567890", "12345678901234567890"],
    ["0000000000000001234", "0000000000000001234"],
    ["0000000000000000123A", "0000000000000000123A"],
    ["1234567", "1234567"],
    ["", null],
    [null, null],
  ])("%j → %j", (value, shown) => {
    expect(formatNossoNumero(value)).toBe(shown);
  });
});

describe("boleto status labels", () => {
  it.each([
    ["registrado", "finance", "Registrado"],
    ["liquidado", "finance", "Pago"],
    ["baixado", "finance", "Cancelado"],
    ["registrado", "public", "Em aberto"],
    ["baixado", "bankSite", "Baixado no banco"],
    ["protestado", "finance", "protestado"],
    ["constructor", "public", "constructor"],
  ] as const)("%s at %s reads %s", (status, place, label) => {
    expect(boletoStatusLabel(status, place)).toBe(label);
  });

  it.each([
    ["due yesterday", "2025-03-09", "registrado", "Vencido"],
    ["due today", "2025-03-10", "registrado", "Registrado"],
    ["paid and past its due date", "2025-03-01", "liquidado", "Pago"],
  ] as const)("a boleto %s", (_name, dueDate, status, label) => {
    expect(boletoBadgeLabel({ status, dueDate }, "2025-03-10")).toBe(label);
  });
});

describe("today for due dates", () => {
  it("a boleto due today in São Paulo is not overdue at 22:00 there, when UTC has reached tomorrow", () => {
    vi.useFakeTimers({ now: new Date("2025-03-11T01:00:00Z"), toFake: ["Date"] });
    try {
      expect(boletoBadgeLabel({ status: "registrado", dueDate: "2025-03-10" })).toBe("Registrado");
      expect(boletoBadgeLabel({ status: "registrado", dueDate: "2025-03-09" })).toBe("Vencido");
    } finally {
      vi.useRealTimers();
    }
  });

  it.each([
    ["late evening in São Paulo is already tomorrow in UTC", "2025-03-11T01:30:00Z", "2025-03-10"],
    ["early morning", "2025-03-10T03:00:00Z", "2025-03-10"],
    ["just before midnight at the end of a year", "2025-01-01T02:59:59Z", "2024-12-31"],
  ])("%s", (_name, instant, day) => {
    expect(shopToday(new Date(instant))).toBe(day);
  });
});
