import { describe, expect, it } from "vitest";
import { cityNfsePrintUrl, competenceError, nfseOffers, nfseOutcome, type NfseState } from "./rules";
import { serviceInvoiceOf } from "./fixtures.testing";
import type { NfsePreview, ServiceInvoiceStatus } from "./types";

const invoiceOf = (status: ServiceInvoiceStatus, provider: string) => serviceInvoiceOf({ status, provider, authorizedAt: null });
const preview = { provider: "nacional" } as NfsePreview;

const offered = (state: Partial<NfseState>) => {
  const offers = nfseOffers({ invoice: null, preview: null, refusal: null, nfseEnabled: true, pdfRefused: false, ccm: "1234567-8", ...state });
  return Object.entries(offers)
    .filter(([, value]) => Boolean(value))
    .map(([key]) => key);
};

describe("NFS-e buttons by status, provider and feature", () => {
  it.each<[string, Partial<NfseState>, string[]]>([
    ["no invoice, a preview", { preview }, ["emit"]],
    ["no invoice, a preview, feature off", { preview, nfseEnabled: false }, []],
    ["no invoice, only a refusal", { refusal: "Configure o código de serviço." }, []],
    ["national sent", { invoice: invoiceOf("enviada", "nacional") }, ["resend", "sentNote", "downloadXml", "downloadPdf"]],
    ["national rejected", { invoice: invoiceOf("rejeitada", "nacional") }, ["emit", "resend", "downloadXml", "downloadPdf"]],
    ["national rejected, feature off", { invoice: invoiceOf("rejeitada", "nacional"), nfseEnabled: false }, ["downloadXml", "downloadPdf"]],
    ["national authorised", { invoice: invoiceOf("autorizada", "nacional") }, ["downloadXml", "downloadPdf", "printMirror", "cancel"]],
    ["national authorised, PDF refused", { invoice: invoiceOf("autorizada", "nacional"), pdfRefused: true }, ["downloadXml", "downloadPdf", "printMirror", "cancel", "consultation"]],
    ["city authorised", { invoice: invoiceOf("autorizada", "sao_paulo") }, ["downloadXml", "downloadPdf", "cityPrintUrl", "printMirror", "cancel"]],
    ["city authorised, PDF refused, feature off", { invoice: invoiceOf("autorizada", "sao_paulo"), pdfRefused: true, nfseEnabled: false }, ["downloadXml", "downloadPdf", "cityPrintUrl", "printMirror", "cancel"]],
    ["city authorised without a CCM", { invoice: invoiceOf("autorizada", "sao_paulo"), ccm: "" }, ["downloadXml", "downloadPdf", "printMirror", "cancel"]],
    ["city cancelled", { invoice: invoiceOf("cancelada", "sao_paulo") }, ["emit", "downloadXml", "downloadPdf", "cityPrintUrl"]],
  ])("%s", (_name, state, expected) => expect(offered(state)).toEqual(expected));

  it("the city's print page carries the registration digits, the number and the code", () => {
    expect(cityNfsePrintUrl("1.234.567-8", { nfseNumber: "7", verificationCode: "AB12CD34" })).toBe(
      "https://nfe.prefeitura.sp.gov.br/contribuinte/notaprint.aspx?ccm=12345678&nf=7&cod=AB12CD34",
    );
    expect(cityNfsePrintUrl("12345678", { nfseNumber: "7", verificationCode: null })).toBeNull();
  });

  it.each([
    ["autorizada", "nacional", "NFS-e autorizada.", true],
    ["rejeitada", "nacional", "NFS-e rejeitada. Veja os motivos abaixo.", false],
    ["enviada", "sao_paulo", "A Prefeitura ainda não respondeu. Use Reenviar em instantes.", false],
    ["enviada", "nacional", "A SEFIN ainda não respondeu. Use Reenviar em instantes.", false],
  ] as const)("outcome of %s (%s)", (status, provider, text, ok) => expect(nfseOutcome({ status, provider })).toEqual({ text, ok }));

  it.each([
    ["2026-03-11", "2026-03-10", "A competência não pode ser uma data futura."],
    ["2026-03-10", "2026-03-10", null],
    ["2026-02-28", "2026-03-10", null],
  ])("competence %s on %s", (competence, today, error) => expect(competenceError(competence, today)).toBe(error));
});
