import { describe, expect, it } from "vitest";
import { orderLine, serviceOrder } from "./order-fixtures.testing";
import type { ServiceOrderStatus } from "./records";
import {
  buildServiceOrderMessage,
  consumePartRequest,
  differenceOf,
  itemsWith,
  itemsWithout,
  lineEntryProblem,
  orderActions,
  plannedRows,
  printedOrder,
  serviceOrderListQuery,
} from "./rules";

const CONSUMED = "2026-12-11T10:00:00.000Z";

describe("the order's action matrix", () => {
  // [status, has sale] → billable, editable, buttons as "label/look/asks", cancellation offered
  it.each<[ServiceOrderStatus, boolean, boolean, boolean, string[], boolean]>([
    ["aberta", false, false, true, ["Iniciar execução/primary/no"], true],
    ["em_execucao", false, false, true, ["Marcar como pronta/primary/no"], true],
    ["pronta", false, true, false, ["Entregar ao cliente/secondary/asks", "Voltar para execução/secondary/no"], true],
    ["pronta", true, false, false, ["Entregar ao cliente/primary/asks"], false],
    ["entregue", false, true, false, [], false],
    ["entregue", true, false, false, [], false],
    ["cancelada", false, false, false, [], false],
  ])("%s, with sale %s", (status, hasSale, billable, editable, buttons, canCancel) => {
    const actions = orderActions(serviceOrder({ status, saleId: hasSale ? "sale-1" : null }));
    expect(actions.billable).toBe(billable);
    expect(actions.editable).toBe(editable);
    expect(actions.statusButtons.map((b) => `${b.label}/${b.look}/${b.confirm ? "asks" : "no"}`)).toEqual(buttons);
    expect(actions.cancelButton !== null).toBe(canCancel);
  });

  it("counts a realised line without product as loose, never an unconsumed part without one", () => {
    const items = [
      orderLine({ id: "a", productId: null, description: "Limpeza avulsa" }),
      orderLine({ id: "b", productId: null, kind: "part", description: "Parafuso" }),
      orderLine({ id: "c", productId: null, kind: "part", description: "Cabo", consumedAt: CONSUMED }),
    ];
    expect(orderActions(serviceOrder({ status: "pronta", items })).looseLines.map((item) => item.id)).toEqual(["a", "c"]);
  });
});

describe("what a change sends", () => {
  const order = serviceOrder({
    items: [
      orderLine({ id: "a", position: 3 }),
      orderLine({ id: "b", productId: null, kind: "part", description: "Parafuso", position: 1 }),
      orderLine({ id: "c", kind: "part", consumedAt: CONSUMED, position: 2 }),
    ],
  });

  it("removing a line sends every other unconsumed line in order, never a consumed one", () => {
    expect(itemsWithout(order, "a")).toEqual([{ id: "b", description: "Parafuso", kind: "part", quantity: 1, unitPrice: 100 }]);
  });

  it("adding a line appends it, trimmed, without productId when none was picked", () => {
    const sent = itemsWith(order, { productId: null, description: "  Revisão ", kind: "service", quantity: 2, unitPrice: 30 });
    expect(sent.map((line) => line.id ?? line.description)).toEqual(["b", "a", "Revisão"]);
    expect(sent[2]).toEqual({ description: "Revisão", kind: "service", quantity: 2, unitPrice: 30 });
  });

  it.each([
    [0, null],
    [12.5, 12.5],
  ])("consuming with the cost %s sends unitCost %s", (typed, sent) => {
    expect(consumePartRequest("l2", 1, typed)).toEqual({ itemId: "l2", quantity: 1, unitCost: sent });
  });

  it("reads the chips: Tudo sends no status", () => {
    expect(serviceOrderListQuery("Tudo")).toEqual({ status: undefined });
    expect(serviceOrderListQuery("Em execução")).toEqual({ status: "em_execucao" });
  });
});

describe("planned and realised", () => {
  it("puts the discounts as negatives and reads a difference below half a centavo as igual", () => {
    const rows = plannedRows(serviceOrder());
    expect(rows.map((row) => [row.label, row.planned, row.realised])).toEqual([
      ["Mão de obra", 100, 100],
      ["Peças", 50, 0],
      ["Desconto", -10, -10],
      ["Total", 140, 90],
    ]);
    expect(differenceOf({ planned: 10, realised: 10.004 })).toEqual({ kind: "same" });
    expect(differenceOf({ planned: 140, realised: 90 })).toEqual({ kind: "down", amount: -50 });
  });
});

describe("the customer's WhatsApp message", () => {
  it.each<[string, Parameters<typeof buildServiceOrderMessage>[0], string | null, string]>([
    ["ready, greeting by first name", serviceOrder({ status: "pronta", total: 90 }), "Loja X", "Olá, João! Seu notebook está pronto para retirada.\n*OS Nº 7* - Loja X\nTotal: R$ 90,00"],
    ["delivered", serviceOrder({ status: "entregue", asset: null, customer: null }), null, "Olá! Obrigado pela confiança! Seu serviço foi entregue.\n*OS Nº 7*\nTotal: R$ 90,00"],
    ["in progress", serviceOrder({ status: "em_execucao" }), "", "Olá, João! Seu notebook está em atendimento conosco.\n*OS Nº 7*\nTotal: R$ 90,00"],
  ])("%s", (_name, order, tradeName, text) => {
    expect(buildServiceOrderMessage(order, tradeName).replace(/\u00a0/g, " ")).toBe(text);
  });
});

describe("the printed order", () => {
  it("prints labour and consumed parts only, with the asset as the first extra field", () => {
    const order = serviceOrder({
      extraFields: [{ key: "km", label: "KM", value: "100" }],
      items: [orderLine(), orderLine({ id: "p", kind: "part", description: "Tela", position: 2 }), orderLine({ id: "q", kind: "part", description: "Cabo", consumedAt: CONSUMED, position: 3, unitPrice: 20 })],
      laborTotal: 100,
      partsTotal: 20,
      total: 110,
    });
    const printed = printedOrder(order, "Aparelho");
    expect(printed.items.map((item) => item.productName)).toEqual(["Troca de tela", "Cabo"]);
    expect(printed.extraFields).toEqual([{ key: "asset", label: "Aparelho", value: "SN123 · notebook" }, { key: "km", label: "KM", value: "100" }]);
    expect([printed.subtotal, printed.discount, printed.total, printed.validUntil]).toEqual([120, 10, 110, null]);
  });
});

describe("what an order dialog may send", () => {
  it.each<[string, number, number, string | null]>([
    ["a usual part", 2, 45.9, null],
    ["a fraction of a metre", 0.735, 12, null],
    ["a quantity of 999999999999", 999_999_999_999, 1, "Quantidade acima do máximo de 999.999,999."],
    ["four decimals", 0.0005, 1, "Use no máximo 3 casas decimais."],
    ["a price past the largest amount", 1, 99_999_999_999.99, "Valor acima do máximo de R$ 999.999.999,99."],
    ["a line past the largest amount", 999_999, 999_999.99, "O total da linha passa de R$ 999.999.999,99."],
  ])("%s", (_name, quantity, price, problem) => {
    expect(lineEntryProblem(quantity, price)).toBe(problem);
  });
});
