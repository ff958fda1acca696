// Service orders of the demo store: one just opened, one ready whose labour is outside the
// catalogue (it cannot be billed until that line is swapped), one delivered without a sale.
// Functions, so every reset hands out fresh records; instants are relative to the reset, so the
// delivered order always falls in the current month's report.

import { SEED_STORE_ID } from "../seeds.js";
import { QUOTE_LINE_SOURCE, type StubServiceOrder, type StubServiceOrderLine } from "../service-orders/records.js";

type Line = Pick<StubServiceOrderLine, "productId" | "description" | "kind" | "quantity" | "unitPrice"> & Partial<StubServiceOrderLine>;

const JOAO = { name: "João da Silva", phone: "11987654321", address: { zipCode: "01310100", street: "Avenida Paulista", number: "1000", neighborhood: "Bela Vista", city: "São Paulo", state: "SP" } };

function order(id: string, number: number, fields: Partial<StubServiceOrder>, lines: Line[]): StubServiceOrder {
  const cents = (kind: string) => lines.filter((line) => line.kind === kind).reduce((sum, line) => sum + Math.round(line.quantity * line.unitPrice * 100), 0);
  const labor = cents("service");
  const parts = cents("part");
  return {
    id,
    storeId: SEED_STORE_ID,
    number,
    status: "aberta",
    quoteId: `quote-os-${number}`,
    quoteNumber: number + 100,
    customerId: null,
    customer: null,
    asset: null,
    extraFields: [],
    openedAt: new Date(Date.now() - 3 * 24 * 3600_000).toISOString(),
    deliveredAt: null,
    saleId: null,
    notes: null,
    discount: 0,
    estimatedLaborTotal: labor / 100,
    estimatedPartsTotal: parts / 100,
    estimatedTotal: (labor + parts) / 100,
    ...fields,
    items: lines.map((line, index) => ({ id: `${id}-item-${index + 1}`, consumedAt: null, source: QUOTE_LINE_SOURCE, position: index + 1, unitCost: null, ...line })),
  };
}

export function seedServiceOrders(): StubServiceOrder[] {
  const consumedAt = new Date(Date.now() - 2 * 24 * 3600_000).toISOString();
  return [
    order(
      "os-1",
      1,
      { customerId: "cust-1", customer: JOAO, asset: { identifier: "CTRL-01", description: "controle remoto" }, notes: "Cliente pediu para testar com pilhas novas." },
      [
        { productId: "prod-6", description: "Entrega em domicílio", kind: "service", quantity: 1, unitPrice: 8 },
        { productId: "prod-4", description: "Pilha Alcalina AA (par)", kind: "part", quantity: 2, unitPrice: 12 },
      ],
    ),
    order("os-2", 2, { status: "pronta", customerId: "cust-3", customer: { name: "Padaria Pão Quente Ltda", phone: "1133334444" } }, [
      { productId: null, description: "Conserto da balança", kind: "service", quantity: 1, unitPrice: 60 },
      { productId: "prod-4", description: "Pilha Alcalina AA (par)", kind: "part", quantity: 1, unitPrice: 12, consumedAt, unitCost: 6.8 },
    ]),
    order("os-3", 3, { status: "entregue", deliveredAt: new Date(Date.now() - 60_000).toISOString() }, [
      { productId: "prod-6", description: "Entrega em domicílio", kind: "service", quantity: 1, unitPrice: 8 },
      { productId: "prod-4", description: "Pilha Alcalina AA (par)", kind: "part", quantity: 1, unitPrice: 12, consumedAt, unitCost: 6.8 },
    ]),
  ];
}
