// Each store's fiscal book, started on first use from the store's company data: one nature for
// the counter's sales (the NFC-e one) and the issuer that mirrors the company. The mirror follows
// the company tab: every read takes the company's name, CNPJ and fiscal data again, so a draft
// never carries the CNPJ the company had before.

import type { StubStore } from "../records.js";
import type { FiscalBook, FiscalIssuerRecord } from "./records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { fiscalBooks: Map<string, FiscalBook> };

/** The issuer fields the company record holds; a field the company does not carry is left as it is. */
function companyFields(store: StubStore): Partial<FiscalIssuerRecord> {
  const company = store.company;
  if (!company) return {};
  const addressState = (company.address as { state?: unknown } | undefined)?.state;
  const fields: Partial<FiscalIssuerRecord> = {};
  if (typeof company.name === "string" && company.name.trim() !== "") fields.legalName = company.name;
  if (typeof company.tradeName === "string") fields.tradeName = company.tradeName === "" ? null : company.tradeName;
  if (typeof company.cnpj === "string" && company.cnpj !== "") fields.cnpj = company.cnpj;
  if (typeof company.ie === "string" || company.ie === null) fields.ie = company.ie === "" ? null : (company.ie as string | null);
  if (typeof addressState === "string" && addressState !== "") fields.uf = addressState;
  if (typeof company.ibgeCityCode === "string" || company.ibgeCityCode === null) fields.ibgeCityCode = company.ibgeCityCode === "" ? null : (company.ibgeCityCode as string | null);
  if (typeof company.crt === "number") fields.crt = company.crt;
  return fields;
}

export function fiscalBookOf(state: State, store: StubStore): FiscalBook {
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
  const mirror = book.issuers.find((issuer) => issuer.systemKey === "company");
  if (mirror) Object.assign(mirror, companyFields(store));
  return book;
}
