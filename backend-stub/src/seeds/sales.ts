// Recorded sales of the demo store, one in each NFC-e state. Functions, so every reset hands out
// fresh records.

import { accessKey, NFCE_ENVIRONMENT, NFCE_SERIES } from "../sales/nfce.js";
import { NO_NFCE, type NfceFields, type SalePaymentRecord, type StubSale } from "../sales/records.js";
import { SEED_STORE_ID } from "../seeds.js";

// The unit cost is the product's cost when the sale was made.
type Line = readonly [productId: string, productName: string, quantity: number, unitPrice: number, unitCost: number | null];

const cents = (amount: number) => Math.round(amount * 100);

function sale(
  id: string,
  date: string,
  lines: readonly Line[],
  payments: SalePaymentRecord[],
  extra: Partial<StubSale> & Partial<NfceFields> = {},
): StubSale {
  const subtotal = lines.reduce((sum, [, , quantity, unitPrice]) => sum + cents(quantity * unitPrice), 0) / 100;
  const discount = extra.discount ?? 0;
  return {
    ...NO_NFCE,
    id,
    storeId: SEED_STORE_ID,
    date,
    customerId: null,
    items: lines.map(([productId, productName, quantity, unitPrice, unitCost], index) => ({
      id: `${id}-item-${index + 1}`,
      saleId: id,
      productId,
      productName,
      quantity,
      unitPrice,
      itemId: null,
      unitCost,
    })),
    subtotal,
    discount,
    total: (cents(subtotal) - cents(discount)) / 100,
    payments,
    paymentMethod: payments[0]?.method ?? "dinheiro",
    status: "autorizada",
    operator: "Carla Dias",
    sellerUserId: "user-cashier",
    rejectionReason: null,
    ...extra,
  };
}

function nfce(number: number, at: string, emissionType: 1 | 9 = 1): Partial<NfceFields> {
  const key = accessKey(number, emissionType, Date.parse(at));
  return {
    nfceNumber: number,
    nfceSeries: NFCE_SERIES,
    nfceKey: key,
    nfceEnvironment: NFCE_ENVIRONMENT,
    nfceEmissionType: emissionType,
    nfceQrCode: `https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=${key}|2|${NFCE_ENVIRONMENT}|1|5D2A9C`,
  };
}

const COFFEE: Line = ["prod-1", "Café Torrado 500 g", 2, 18.9, 11.4];
const SUGAR: Line = ["prod-2", "Açúcar Cristal 1 kg", 3, 5.49, 3.2];
const CHEESE: Line = ["prod-3", "Queijo Minas Frescal", 0.735, 42.9, 27.5];
const BATTERIES: Line = ["prod-4", "Pilha Alcalina AA (par)", 1, 12, 6.8];

export function seedSales(): StubSale[] {
  return [
    sale("sale-1001", "2025-06-02T13:10:00.000Z", [COFFEE, SUGAR], [{ method: "pix", amount: 54.27 }], {
      ...nfce(101, "2025-06-02T13:10:00.000Z"),
      nfceProtocol: "135250000000101",
      nfceAuthorizedAt: "2025-06-02T13:10:04.000Z",
      nfceStatusCode: "100",
      nfceStatusMessage: "Autorizado o uso da NF-e",
      customerId: "cust-1",
    }),
    sale("sale-1002", "2025-06-02T15:42:00.000Z", [CHEESE, BATTERIES], [{ method: "dinheiro", amount: 50 }], {
      discount: 1.53,
      operator: "Ana Souza",
      sellerUserId: "user-admin",
    }),
    sale("sale-1003", "2025-06-03T11:05:00.000Z", [BATTERIES], [{ method: "debito", amount: 12 }], {
      ...nfce(102, "2025-06-03T11:05:00.000Z", 9),
      status: "contingencia",
      nfceContingencyAt: "2025-06-03T11:05:00.000Z",
    }),
    sale("sale-1004", "2025-06-03T16:20:00.000Z", [SUGAR], [{ method: "credito_parcelado", amount: 16.47, installments: 2 }], {
      ...nfce(103, "2025-06-03T16:20:00.000Z"),
      status: "rejeitada",
      nfceStatusCode: "778",
      nfceStatusMessage: "Rejeição 778: NCM inexistente informado em um item",
      rejectionReason: "Rejeição 778: NCM inexistente informado em um item",
      customerId: "cust-3",
    }),
    sale("sale-1005", "2025-06-04T10:00:00.000Z", [COFFEE], [{ method: "credito", amount: 37.8 }], {
      ...nfce(104, "2025-06-04T10:00:00.000Z"),
      status: "pendente",
      nfceStatusCode: "105",
      nfceStatusMessage: "Lote em processamento",
    }),
    sale("sale-1006", "2025-06-04T12:30:00.000Z", [SUGAR, BATTERIES], [{ method: "dinheiro", amount: 28.47 }], {
      status: "cancelada",
      operator: "Gabriel Lima",
      sellerUserId: "user-manager",
    }),
  ];
}
