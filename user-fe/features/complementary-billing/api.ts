import { apiJson, buildQuery, jsonInit, pathSegment } from "@/shared/api";
import type {
  BlingSaleQuery,
  BlingSaleRow,
  SiteBoletoAttachResult,
  SiteBoletoPreview,
  TwoPartCalculation,
  TwoPartChargeInput,
  TwoPartChargeResult,
  TwoPartListFilters,
  TwoPartSimulation,
  TwoPartSource,
} from "./records";

export * from "./records";

const BASE = "/complementary-billing/two-parts";
const calculationPath = (id: string) => BASE + "/" + pathSegment(id);

const send = jsonInit;

export interface TwoPartRequestInput {
  source: TwoPartSource;
  number: string;
  // Not for "nota": the values come from the authorised NF.
  factorPercent?: number;
}

const empty = (value: string | number | undefined) => (value === "" ? undefined : value);

export const twoPartBillingApi = {
  listTwoPartCalculations: (filters: TwoPartListFilters) =>
    apiJson<{ data: TwoPartCalculation[]; total: number }>(
      BASE +
        buildQuery({
          search: empty(filters.search),
          seller: empty(filters.seller),
          minTotal: filters.minTotal,
          maxTotal: filters.maxTotal,
          from: empty(filters.from),
          to: empty(filters.to),
          page: filters.page,
          perPage: filters.perPage,
        }),
    ),
  listBlingSellers: () => apiJson<{ id: number; name: string }[]>(BASE + "/bling-sellers"),
  searchBlingSales: (query: BlingSaleQuery) =>
    apiJson<{ rows: BlingSaleRow[]; truncated: boolean }>(
      BASE + "/bling-search" + buildQuery({ source: query.source, q: empty(query.q), sellerId: query.sellerId, minTotal: query.minTotal, maxTotal: query.maxTotal, from: query.from, to: query.to }),
    ),
  simulateTwoPart: (input: TwoPartRequestInput) => apiJson<TwoPartSimulation>(BASE + "/simulate", send("POST", input)),
  saveTwoPartCalculation: (input: TwoPartRequestInput & { note?: string }) => apiJson<TwoPartCalculation>(BASE, send("POST", input)),
  getTwoPartCalculation: (id: string) => apiJson<TwoPartCalculation>(calculationPath(id)),
  addTwoPartNote: (id: string, text: string) => apiJson<unknown>(calculationPath(id) + "/notes", send("POST", { text })),
  // Creates the title and registers its boletos: a retry after a lost answer carries the first key.
  chargeTwoPartPart: (id: string, input: TwoPartChargeInput, idempotencyKey?: string) =>
    apiJson<TwoPartChargeResult>(calculationPath(id) + "/charges", send("POST", input, idempotencyKey)),
  previewSiteBoletos: (id: string, boletos: readonly string[]) => apiJson<SiteBoletoPreview>(calculationPath(id) + "/bb-preview", send("POST", { boletos })),
  // Charges the NF part with the site's slips: a retry after a lost answer carries the first key,
  // or the part already charged by the first try refuses it.
  attachSiteBoletos: (id: string, boletos: readonly string[], categoryId: string, idempotencyKey?: string) =>
    apiJson<SiteBoletoAttachResult>(calculationPath(id) + "/attach-bb", send("POST", { boletos, categoryId }, idempotencyKey)),
};
