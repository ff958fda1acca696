// The demo store's Bling, read through the maker's shared application and connected: two
// sellers, orders and a proposal for the two-part calculations, and NFs for the reconciliation —
// an order invoiced by one NF with two duplicatas, an NF number that both units issued, an NF whose
// prices are not one fraction of the order's, and one that carries an item the order lacks. The
// lean store has no connection. Dates are relative to the reset. Functions, so every reset hands
// out fresh records.

import { shopDayPlus } from "../shop-day.js";
import { SEED_STORE_ID } from "../seeds.js";
import type { ErpInvoice, ErpSale, ErpState } from "../erp/records.js";

const PADARIA = { name: "Padaria Pão Quente Ltda", document: "11.222.333/0001-81" };
const JOAO = { name: "João da Silva", document: "529.982.247-25" };

function sale(kind: ErpSale["kind"], number: string, daysAgo: number, customer: ErpSale["customer"], sellerId: number | null, lines: ErpSale["lines"], situation: string | null = null): ErpSale {
  return { storeId: SEED_STORE_ID, kind, number, date: shopDayPlus(-daysAgo), customer, sellerId, situation, lines, freightCents: 0 };
}

function invoice(fields: Partial<ErpInvoice> & Pick<ErpInvoice, "blingInvoiceId" | "number" | "orderNumber" | "lines">): ErpInvoice {
  return {
    storeId: SEED_STORE_ID, series: "1", unit: "matriz", issuer: "KOVAL Matriz", issueDate: shopDayPlus(-3), status: "authorized",
    ipiCents: 0, freightCents: 0, duplicatas: [], ...fields,
  };
}

export function seedErp(): ErpState {
  return {
    connections: [
      { storeId: SEED_STORE_ID, clientId: null, clientSecret: null, connected: true, connectedAt: new Date(Date.now() - 7 * 86_400_000).toISOString(), connectedBy: "Ana Souza", connectionApp: "tresko" },
    ],
    sharedAppAvailable: true,
    authorizeUrl: "https://bling.test/Api/v3/oauth/authorize",
    sellers: [
      { storeId: SEED_STORE_ID, id: 1, name: "Carla Souza" },
      { storeId: SEED_STORE_ID, id: 2, name: "Rui Prado" },
    ],
    sales: [
      sale("pedido", "2069", 5, PADARIA, 1, [{ code: "PAN-20", quantity: 2, unitPriceCents: 150_000 }, { code: "FOR-01", quantity: 1, unitPriceCents: 320_000 }]),
      sale("pedido", "2070", 4, JOAO, 2, [{ code: "CAD-10", quantity: 4, unitPriceCents: 25_000 }]),
      sale("pedido", "2071", 3, PADARIA, 1, [{ code: "MES-5", quantity: 1, unitPriceCents: 80_000 }]),
      sale("pedido", "2072", 3, JOAO, 2, [{ code: "BAN-2", quantity: 3, unitPriceCents: 12_000 }]),
      sale("pedido", "2073", 2, PADARIA, 1, [{ code: "ARM-1", quantity: 2, unitPriceCents: 10_000 }, { code: "ARM-2", quantity: 1, unitPriceCents: 10_000 }]),
      sale("pedido", "2074", 2, JOAO, 2, [{ code: "CAD-10", quantity: 2, unitPriceCents: 25_000 }]),
      sale("proposta", "512", 10, JOAO, 1, [{ code: "CAD-10", quantity: 10, unitPriceCents: 25_000 }], "Aprovada"),
    ],
    invoices: [
      invoice({
        blingInvoiceId: "nf-1234", number: "1234", orderNumber: "2069", ipiCents: 9_300,
        lines: [{ code: "PAN-20", quantity: 2, unitPriceCents: 45_000 }, { code: "FOR-01", quantity: 1, unitPriceCents: 96_000 }],
        duplicatas: [{ dueDate: shopDayPlus(25), amountCents: 97_650 }, { dueDate: shopDayPlus(55), amountCents: 97_650 }],
      }),
      invoice({ blingInvoiceId: "nf-1500-m", number: "1500", orderNumber: "2071", ipiCents: 2_000, lines: [{ code: "MES-5", quantity: 1, unitPriceCents: 40_000 }], duplicatas: [{ dueDate: shopDayPlus(30), amountCents: 42_000 }] }),
      invoice({ blingInvoiceId: "nf-1500-f", number: "1500", series: "2", unit: "filial", issuer: "KOVAL Filial", issueDate: shopDayPlus(-2), orderNumber: "2072", lines: [{ code: "BAN-2", quantity: 3, unitPriceCents: 6_000 }] }),
      invoice({ blingInvoiceId: "nf-1601", number: "1601", orderNumber: "2073", lines: [{ code: "ARM-1", quantity: 2, unitPriceCents: 3_000 }, { code: "ARM-2", quantity: 1, unitPriceCents: 5_000 }] }),
      invoice({ blingInvoiceId: "nf-1602", number: "1602", orderNumber: "2074", lines: [{ code: "CAD-10", quantity: 2, unitPriceCents: 7_500 }, { code: "XYZ-9", quantity: 1, unitPriceCents: 1_000 }] }),
      invoice({ blingInvoiceId: "nf-1603", number: "1603", orderNumber: "2074", status: "cancelled", lines: [{ code: "CAD-10", quantity: 2, unitPriceCents: 7_500 }] }),
    ],
    complementaryCharges: [],
  };
}
