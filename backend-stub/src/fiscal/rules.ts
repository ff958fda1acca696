// What the server refuses in a nature or an issuer, with the texts the interface shows as they are.

import { HttpError } from "../errors.js";
import type { Body } from "../fields.js";
import type { FiscalIssuerRecord, OperationNatureRecord, OperationPurpose } from "./records.js";
export { isValidCnpj } from "../documents.js";

// IBGE's state codes: the first two digits of every municipality code of the state.
const UF_IBGE_CODES: Readonly<Record<string, string>> = {
  AC: "12", AL: "27", AM: "13", AP: "16", BA: "29", CE: "23", DF: "53", ES: "32", GO: "52",
  MA: "21", MG: "31", MS: "50", MT: "51", PA: "15", PB: "25", PE: "26", PI: "22", PR: "41",
  RJ: "33", RN: "24", RO: "11", RR: "14", RS: "43", SC: "42", SE: "28", SP: "35", TO: "17",
};

const PURPOSES: readonly OperationPurpose[] = ["normal", "complementar", "ajuste", "devolucao"];
const NFCE_CSOSN_CODES = ["102", "103", "300", "400", "500"];
const CFOP = /^\d\.?\d{3}$/;

export const NATURE_MESSAGES = {
  description: "Informe a descrição",
  descriptionLength: "Descrição: no máximo 60 caracteres",
  cfopInternalShape: "CFOP dentro do estado: 4 dígitos, como 5.102",
  cfopInterstateShape: "CFOP fora do estado: 4 dígitos, como 6.102",
  internal: "CFOP dentro do estado começa com 5 (saída) ou 1 (entrada)",
  interstate: "CFOP fora do estado começa com 6 (saída) ou 2 (entrada)",
  direction: "Os dois CFOP precisam ser da mesma direção: 5 com 6, ou 1 com 2",
  csosn: "CSOSN tem 3 dígitos",
  cst: "CST tem 2 ou 3 dígitos",
  purpose: "Finalidade inválida",
  useProductTax: "Campo useProductTax inválido.",
  notFound: "Natureza não encontrada.",
  nfcePurpose: "A NFC-e só aceita finalidade normal",
  nfceCfop: "A NFC-e só aceita CFOP de saída dentro do estado (5.xxx)",
  nfceCsosn: "A NFC-e só aceita CSOSN 102, 103, 300, 400, 500",
} as const;

export const ISSUER_MESSAGES = {
  cnpj: "CNPJ inválido.",
  cnpjTaken: "Já existe um emitente com este CNPJ.",
  cnpjFixed: "Outro CNPJ é outro emitente",
  companyMirror: "Este emitente segue os dados da empresa: mude-os na aba Empresa.",
  crt: "CRT deve ser de 1 a 4.",
  legalName: "Informe a razão social.",
  legalNameLength: "Razão social: no máximo 255 caracteres.",
  tradeNameLength: "Nome fantasia: no máximo 255 caracteres.",
  ieLength: "Inscrição estadual: no máximo 20 caracteres.",
  uf: "UF inválida.",
  city: "Código IBGE do município deve ter 7 dígitos e começar pelo código da UF.",
  active: "Campo active inválido.",
  notFound: "Emitente não encontrado.",
} as const;

const refuse = (message: string): never => {
  throw new HttpError(422, message);
};
const digits = (text: string) => text.replace(/\D/g, "");

function text(body: Body, field: string, fallback: string | null): string | null {
  const value = body[field];
  if (value === undefined) return fallback;
  if (value === null) return null;
  if (typeof value !== "string") return refuse(`Campo ${field} inválido.`);
  return value.trim() === "" ? null : value.trim();
}

export type NatureFields = Omit<OperationNatureRecord, "id" | "usedByNfce">;

/** The nature after the body's changes, or a 422 naming the first rule that fails. */
export function natureFromBody(body: Body, base: NatureFields | null): NatureFields {
  const description = text(body, "description", base?.description ?? null) ?? refuse(NATURE_MESSAGES.description);
  if (description.length > 60) refuse(NATURE_MESSAGES.descriptionLength);
  const cfopInternal = text(body, "cfopInternal", base?.cfopInternal ?? null) ?? "";
  const cfopInterstate = text(body, "cfopInterstate", base?.cfopInterstate ?? null) ?? "";
  if (!CFOP.test(cfopInternal)) refuse(NATURE_MESSAGES.cfopInternalShape);
  if (!CFOP.test(cfopInterstate)) refuse(NATURE_MESSAGES.cfopInterstateShape);
  const internal = digits(cfopInternal);
  const interstate = digits(cfopInterstate);
  if (!/^[15]/.test(internal)) refuse(NATURE_MESSAGES.internal);
  if (!/^[26]/.test(interstate)) refuse(NATURE_MESSAGES.interstate);
  if (Number(interstate[0]) !== Number(internal[0]) + 1) refuse(NATURE_MESSAGES.direction);
  const csosn = text(body, "csosn", base?.csosn ?? null) ?? "";
  if (!/^\d{3}$/.test(csosn)) refuse(NATURE_MESSAGES.csosn);
  const cst = text(body, "cst", base?.cst ?? null);
  if (cst !== null && !/^\d{2,3}$/.test(cst)) refuse(NATURE_MESSAGES.cst);
  const purpose = body.purpose === undefined ? (base?.purpose ?? "normal") : body.purpose;
  if (!PURPOSES.includes(purpose as OperationPurpose)) refuse(NATURE_MESSAGES.purpose);
  const useProductTax = body.useProductTax === undefined ? (base?.useProductTax ?? true) : body.useProductTax;
  if (typeof useProductTax !== "boolean") refuse(NATURE_MESSAGES.useProductTax);
  return { description, cfopInternal, cfopInterstate, csosn, cst, purpose: purpose as OperationPurpose, useProductTax: useProductTax as boolean };
}

/** Why a nature cannot go on every NFC-e, or null when it can. */
export function nfceNatureProblem(nature: NatureFields): string | null {
  if (nature.purpose !== "normal") return NATURE_MESSAGES.nfcePurpose;
  if (!digits(nature.cfopInternal).startsWith("5")) return NATURE_MESSAGES.nfceCfop;
  if (!nature.useProductTax && !NFCE_CSOSN_CODES.includes(nature.csosn)) return NATURE_MESSAGES.nfceCsosn;
  return null;
}

export type IssuerFields = Omit<FiscalIssuerRecord, "id" | "systemKey" | "cnpj">;

/** The issuer after the body's changes (the CNPJ is handled by the caller), or a 422. */
export function issuerFromBody(body: Body, base: IssuerFields | null): IssuerFields {
  const crt = body.crt === undefined ? (base?.crt ?? 3) : body.crt;
  if (typeof crt !== "number" || !Number.isInteger(crt) || crt < 1 || crt > 4) refuse(ISSUER_MESSAGES.crt);
  const legalName = text(body, "legalName", base?.legalName ?? null) ?? refuse(ISSUER_MESSAGES.legalName);
  if (legalName.length > 255) refuse(ISSUER_MESSAGES.legalNameLength);
  const tradeName = text(body, "tradeName", base?.tradeName ?? null);
  if (tradeName !== null && tradeName.length > 255) refuse(ISSUER_MESSAGES.tradeNameLength);
  const ie = text(body, "ie", base?.ie ?? null);
  if (ie !== null && ie.length > 20) refuse(ISSUER_MESSAGES.ieLength);
  const uf = text(body, "uf", base?.uf ?? null) ?? "";
  const ufCode = (Object.hasOwn(UF_IBGE_CODES, uf) ? UF_IBGE_CODES[uf] : undefined) ?? refuse(ISSUER_MESSAGES.uf);
  const ibgeCityCode = text(body, "ibgeCityCode", base?.ibgeCityCode ?? null);
  if (ibgeCityCode !== null && !(/^\d{7}$/.test(ibgeCityCode) && ibgeCityCode.startsWith(ufCode))) refuse(ISSUER_MESSAGES.city);
  const active = body.active === undefined ? (base?.active ?? true) : body.active;
  if (typeof active !== "boolean") refuse(ISSUER_MESSAGES.active);
  return { legalName, tradeName, ie, uf, ibgeCityCode, crt: crt as number, active: active as boolean };
}
