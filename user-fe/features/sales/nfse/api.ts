import { apiBlob, apiJson, apiText, buildQuery, pathSegment, saveBlob } from "@/shared/api";
import type { EmitNfseRequest, NfsePreview, NfseValidation, ServiceInvoice } from "./types";

const salePath = (saleId: string) => "/sales/" + pathSegment(saleId) + "/nfse";
const invoicePath = (id: string) => "/service-invoices/" + pathSegment(id);
const post = (body?: unknown): RequestInit => ({ method: "POST", body: body === undefined ? undefined : JSON.stringify(body) });

export const nfseApi = {
  getNfsePreview: (saleId: string) => apiJson<NfsePreview>(salePath(saleId) + "/preview"),
  emitNfse: (saleId: string, body: EmitNfseRequest) => apiJson<ServiceInvoice>(salePath(saleId), post(body)),
  validateNfse: (saleId: string, body: Omit<EmitNfseRequest, "competence">) => apiJson<NfseValidation>(salePath(saleId) + "/validate", post(body)),
  listServiceInvoices: (saleId: string) => apiJson<ServiceInvoice[]>("/service-invoices" + buildQuery({ saleId })),
  retryServiceInvoice: (id: string) => apiJson<ServiceInvoice>(invoicePath(id) + "/retry", post()),
  cancelServiceInvoice: (id: string, body: { reason: string; code: number }) => apiJson<ServiceInvoice>(invoicePath(id) + "/cancel", post(body)),
  fetchServiceInvoiceXml: (id: string) => apiText(invoicePath(id) + "/xml"),
  fetchServiceInvoicePdf: (id: string) => apiBlob(invoicePath(id) + "/danfse"),
};

const nfseFileName = (id: string, key: string | null, extension: string) => "NFSe-" + (key ? key : id) + extension;

export async function downloadNfseXml(id: string, key: string | null): Promise<boolean> {
  const xml = await nfseApi.fetchServiceInvoiceXml(id);
  return saveBlob(new Blob([xml], { type: "application/xml" }), nfseFileName(id, key, ".xml"));
}

// The name the server proposes is not used: the file is named after the invoice like its XML.
export async function downloadNfsePdf(id: string, key: string | null): Promise<boolean> {
  const { blob } = await nfseApi.fetchServiceInvoicePdf(id);
  return saveBlob(blob, nfseFileName(id, key, ".pdf"));
}
