// The Bling units that issue an order's NF by the customer's state, as the card edits them and as
// they are saved.

import type { BlingIssuerUnit } from "@/shared/records";

export const BRAZILIAN_UFS = ["AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"] as const;

export interface IssuerUnitRow {
  unitId: string;
  name: string;
  cnpj: string;
  uf: string;
  customerUfs: string;
}

export const NEW_ISSUER_UNIT: IssuerUnitRow = { unitId: "", name: "", cnpj: "", uf: "SP", customerUfs: "" };

export function rowFromUnit(unit: BlingIssuerUnit): IssuerUnitRow {
  return { unitId: String(unit.unitId), name: unit.name, cnpj: unit.cnpj, uf: unit.uf, customerUfs: unit.customerUfs.join(", ") };
}

export function unitFromRow(row: IssuerUnitRow): BlingIssuerUnit {
  return {
    unitId: row.unitId === "" ? NaN : Number(row.unitId),
    name: row.name.trim(),
    cnpj: row.cnpj.replace(/\D/g, ""),
    uf: row.uf,
    customerUfs: row.customerUfs.split(/[\s,;]+/).map((uf) => uf.trim().toUpperCase()).filter((uf) => uf !== ""),
  };
}

const isUf = (uf: string) => (BRAZILIAN_UFS as readonly string[]).includes(uf);

// The first fault of the units, in order; null when they may be saved.
export function validateIssuerUnits(units: readonly BlingIssuerUnit[]): string | null {
  const taken = new Set<string>();
  let others = 0;
  for (const unit of units) {
    if (!Number.isSafeInteger(unit.unitId) || unit.unitId <= 0) return "Informe o id da unidade de negócio do Bling.";
    if (unit.name.trim() === "") return "Dê um nome a cada unidade.";
    if (!/^\d{14}$/.test(unit.cnpj)) return `CNPJ inválido na unidade ${unit.name}.`;
    if (!isUf(unit.uf.trim().toUpperCase())) return `UF do emitente inválida na unidade ${unit.name}.`;
    if (unit.customerUfs.length === 0) others++;
    for (const uf of unit.customerUfs) {
      if (!isUf(uf)) return `UF do cliente inválida na unidade ${unit.name}.`;
      if (taken.has(uf)) return `A UF ${uf} está em mais de uma unidade.`;
      taken.add(uf);
    }
  }
  return others > 1 ? "Só uma unidade pode valer para os demais estados." : null;
}
