// A service invoice for tests: one authorised by each provider's rules, with the fields it carries.
import type { ServiceInvoice } from "./types";

export function serviceInvoiceOf(fields: Partial<ServiceInvoice> & Pick<ServiceInvoice, "provider">): ServiceInvoice {
  const city = fields.provider === "sao_paulo";
  return {
    id: "inv-1",
    status: "autorizada",
    environment: 2,
    number: 7,
    series: "1",
    nfseNumber: "7",
    nfseKey: city ? null : "3550308000000712345",
    verificationCode: city ? "AB12CD34" : null,
    issuedAt: "2026-03-10T12:00:00Z",
    competence: "2026-03-10",
    authorizedAt: "2026-03-10T12:00:00Z",
    cancelledAt: null,
    description: "Entrega",
    amount: 8,
    issRate: null,
    issAmount: 0,
    issWithheld: false,
    serviceCode: null,
    errors: [],
    ...fields,
  };
}
