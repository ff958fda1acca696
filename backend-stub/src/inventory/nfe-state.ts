// What the NF-e entry remembers: the invoices already imported (by access key) and the supplier
// codes linked to the store's products, so the next invoice of that supplier links by itself.

interface NfeImportRecord {
  id: string;
  storeId: string;
  accessKey: string;
  nfNumber: string;
  supplierId: string;
  entryDate: string;
  importedAt: string;
}

export interface NfeState {
  imports: NfeImportRecord[];
  /** Keyed by supplierCodeKey(store, supplier CNPJ, supplier's code); the value is a product id. */
  supplierCodes: Map<string, string>;
}

export function seedNfeState(): NfeState {
  return { imports: [], supplierCodes: new Map() };
}

export const supplierCodeKey = (storeId: string, supplierCnpj: string, supplierCode: string) => JSON.stringify([storeId, supplierCnpj, supplierCode]);
