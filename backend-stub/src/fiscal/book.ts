// Each store's fiscal book, started on first use from the store's company data: one nature for
// the counter's sales (the NFC-e one) and the issuer that mirrors the company.

import type { StubState, StubStore } from "../state.js";
import type { FiscalBook } from "./records.js";

export function fiscalBookOf(state: StubState, store: StubStore): FiscalBook {
  let book = state.fiscalBooks.get(store.id);
  if (!book) {
    const company = store.company;
    const addressState = (company?.address as { state?: unknown } | undefined)?.state;
    book = {
      natures: [
        {
          id: `nature-${store.id}-venda`,
          description: "Venda de mercadoria",
          cfopInternal: "5102",
          cfopInterstate: "6102",
          csosn: "102",
          cst: null,
          purpose: "normal",
          useProductTax: true,
          usedByNfce: true,
        },
      ],
      issuers: [
        {
          id: `issuer-${store.id}-company`,
          legalName: company?.name ?? store.name,
          tradeName: company?.tradeName ?? store.tradeName,
          cnpj: typeof company?.cnpj === "string" ? company.cnpj : "",
          ie: typeof company?.ie === "string" && company.ie !== "" ? company.ie : null,
          uf: typeof addressState === "string" ? addressState : "SP",
          ibgeCityCode: typeof company?.ibgeCityCode === "string" ? company.ibgeCityCode : null,
          crt: typeof company?.crt === "number" ? company.crt : 1,
          active: true,
          systemKey: "company",
        },
      ],
      inutilizations: [],
    };
    state.fiscalBooks.set(store.id, book);
  }
  return book;
}
