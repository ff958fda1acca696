import { describe, expect, it } from "vitest";
import { issueWarning, lastSyncText, outboxSituation, outboxWhat, queueSummaryText, selectedTab, syncTabs } from "./rules";

describe("the synchronisation page's rules", () => {
  it("offers the queue where offline operation is on and the issues to staff; an unknown tab picks the first", () => {
    const cases: Array<[boolean, boolean, string, string[], string | null]> = [
      [true, true, "ocorrencias", ["fila", "ocorrencias"], "ocorrencias"],
      [true, true, "outra", ["fila", "ocorrencias"], "fila"],
      [false, true, "", ["ocorrencias"], "ocorrencias"],
      [true, false, "ocorrencias", ["fila"], "fila"],
      [false, false, "fila", [], null],
    ];
    for (const [here, staff, wanted, values, selected] of cases) {
      const tabs = syncTabs(here, staff);
      expect(tabs.map((tab) => tab.value)).toEqual(values);
      expect(selectedTab(tabs, wanted)).toBe(selected);
    }
  });

  it("sums up the queue and the last synchronisation", () => {
    expect([0, 1, 3].map(queueSummaryText)).toEqual([
      "Nada na fila: tudo o que este computador vendeu está no servidor.",
      "1 registro na fila, esperando conexão.",
      "3 registros na fila, esperando conexão.",
    ]);
    expect(lastSyncText(null, null)).toBe("Ainda não sincronizou.");
    expect(lastSyncText("2026-03-10T13:05:00.000Z", null)).toBe("Última sincronização: 10/03/2026, 10:05.");
    expect(lastSyncText(null, "Sem conexão com o servidor.")).toBe("Ainda não sincronizou. A última tentativa falhou: Sem conexão com o servidor.");
  });

  it("tells each record's situation; a price warning alone is no warning", () => {
    const cases: Array<[string, string[], string | null, string, string]> = [
      ["pending", [], null, "pending", "Na fila"],
      ["rejected", ["stock_negative"], "product_not_found", "rejected", "Recusada: Um produto desta venda não existe mais no cadastro da loja."],
      ["rejected", [], null, "rejected", "Recusada: O servidor não conseguiu registrar."],
      ["acked", ["price_stale"], null, "authorized", "Enviada"],
      ["settled", ["price_stale", "stock_negative", "novo"], null, "pending", "Enviada, com aviso: Estoque ficou negativo · novo"],
    ];
    for (const [state, flags, reason, tone, text] of cases) {
      expect(outboxSituation({ state: state as never, flags, reason })).toEqual({ tone, text });
    }
    expect(outboxWhat({ type: "sale.create", summary: { label: "2 itens · Rita", total: 10 } })).toBe("Venda · 2 itens · Rita");
    expect(outboxWhat({ type: "x.y", summary: { label: "Algo", total: null } })).toBe("Registro · Algo");
  });

  it("words an issue by its type, rejection or flags", () => {
    expect(issueWarning({ status: "rejected", type: "cashMovement.create", reason: "session_not_found", flags: [] })).toEqual({
      tone: "rejected",
      text: "Caixa não gravado: O caixa desta operação não chegou ao servidor (a abertura dele foi recusada).",
    });
    expect(issueWarning({ status: "accepted", type: "sale.create", reason: null, flags: ["stock_negative", "unit_conflict"] })).toEqual({
      tone: "pending",
      text: "Venda: Estoque ficou negativo · Unidade (IMEI/série) já vendida",
    });
  });
});
