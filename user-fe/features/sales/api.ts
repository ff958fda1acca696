import { apiJson, apiText, buildQuery, pathSegment, saveBlob } from "@/shared/api";
import type { CreateSaleRequest, Sale, SaleDetail, SaleList, SaleListQuery, SaleResult } from "@/shared/records/sale";

// Product records belong to the catalogue; the counter only reads what the search returns.
export type PosProduct = Record<string, unknown> & { id: string; name: string };

function emptyToUndefined(value: string | undefined): string | undefined {
  return value === undefined || value === "" ? undefined : value;
}

export type SaleHeldUnderKey = { state: "recorded"; result: SaleResult } | { state: "running" } | { state: "none" };

const salePath = (saleId: string) => "/sales/" + pathSegment(saleId);

export const salesApi = {
  searchPosProducts: (search?: string, barcode?: string) =>
    apiJson<PosProduct[]>("/pos/products" + buildQuery({ search: emptyToUndefined(search), barcode: emptyToUndefined(barcode) })),
  // The key makes a retry of the same sale after a lost answer safe: the server records it once.
  createSale: (request: CreateSaleRequest, options: { idempotencyKey?: string } = {}) =>
    apiJson<SaleResult>("/sales", {
      method: "POST",
      body: JSON.stringify(request),
      headers: options.idempotencyKey ? { "Idempotency-Key": options.idempotencyKey } : undefined,
    }),
  // What the server holds under a sale's key (docs/backend-routes.md): asked after a restart about
  // a sale whose answer never came.
  saleByKey: (key: string) => apiJson<SaleHeldUnderKey>("/sales/by-key/" + pathSegment(key)),
  emitNfce: (saleId: string) => apiJson<SaleResult>(salePath(saleId) + "/nfce", { method: "POST" }),
  cancelNfce: (saleId: string, reason: string) =>
    apiJson<Sale>(salePath(saleId) + "/nfce/cancel", { method: "POST", body: JSON.stringify({ reason }) }),
  fetchNfceXml: (saleId: string) =>
    apiText(salePath(saleId) + "/nfce/xml", { headers: { Accept: "application/xml" } }),
  listSales: (query: SaleListQuery = {}) =>
    apiJson<SaleList>(
      "/sales" +
        buildQuery({
          status: query.status,
          from: emptyToUndefined(query.from),
          to: emptyToUndefined(query.to),
          page: query.page,
          perPage: query.perPage,
        }),
    ),
  listRecentSales: (limit?: number) => apiJson<Sale[]>("/sales/recent" + buildQuery({ limit })),
  getSale: (saleId: string) => apiJson<SaleDetail>(salePath(saleId)),
  cancelSale: (saleId: string) => apiJson<Sale>(salePath(saleId) + "/cancel", { method: "POST" }),
};

// Nothing is written when the request fails (the error reaches the page) or the user cancels.
export async function downloadNfceXml(saleId: string, key: string | null | undefined): Promise<boolean> {
  const xml = await salesApi.fetchNfceXml(saleId);
  const blob = new Blob([xml], { type: "application/xml" });
  return saveBlob(blob, "NFCe-" + (key ? key : saleId) + ".xml");
}
