// The Bling business units that issue an order's NF by the customer's state, as the company
// settings keep them in `blingIssuerUnits` (null: none, the order's own unit is used). The keys of
// a unit are this system's choice, the same in the interface:
//   { "unitId": number (the unit's id in Bling, a positive integer),
//     "name": text (not blank),
//     "cnpj": text (exactly 14 digits),
//     "uf": text (the issuer's state, one of the 27 UFs),
//     "customerUfs": [text] (the customers' states it issues for; empty: every other state) }
// A state belongs to one unit only, and only one unit may serve the other states.

const BRAZILIAN_UFS = ["AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"];
const UNIT_KEYS = ["unitId", "name", "cnpj", "uf", "customerUfs"];

export function issuerUnitsError(value: unknown): string | null {
  if (value === null) return null;
  if (!Array.isArray(value)) return "Unidades emissoras inválidas.";
  const taken = new Set<string>();
  let others = 0;
  for (const unit of value as Record<string, unknown>[]) {
    if (typeof unit !== "object" || unit === null || Object.keys(unit).some((key) => !UNIT_KEYS.includes(key))) return "Unidades emissoras inválidas.";
    if (typeof unit.unitId !== "number" || !Number.isSafeInteger(unit.unitId) || unit.unitId <= 0) return "Informe o id da unidade de negócio do Bling.";
    if (typeof unit.name !== "string" || unit.name.trim() === "") return "Dê um nome a cada unidade.";
    if (typeof unit.cnpj !== "string" || !/^\d{14}$/.test(unit.cnpj)) return `CNPJ inválido na unidade ${unit.name}.`;
    if (typeof unit.uf !== "string" || !BRAZILIAN_UFS.includes(unit.uf)) return `UF do emitente inválida na unidade ${unit.name}.`;
    if (!Array.isArray(unit.customerUfs)) return "Unidades emissoras inválidas.";
    if (unit.customerUfs.length === 0) others++;
    for (const uf of unit.customerUfs) {
      if (typeof uf !== "string" || !BRAZILIAN_UFS.includes(uf)) return `UF do cliente inválida na unidade ${unit.name}.`;
      if (taken.has(uf)) return `A UF ${uf} está em mais de uma unidade.`;
      taken.add(uf);
    }
  }
  return others > 1 ? "Só uma unidade pode valer para os demais estados." : null;
}
