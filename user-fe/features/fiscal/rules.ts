// The rules of the two fiscal registers: the forms' checks and what the NFC-e accepts.

import { z } from "zod";
import { isValidCnpj } from "@/shared/format";
import type { FiscalIssuer, FiscalIssuerBody, OperationNature, OperationNatureBody, OperationPurpose } from "./api";
import { ISSUER_TEXTS, NATURE_TEXTS } from "./texts";

const NFCE_CSOSN_CODES = ["102", "103", "300", "400", "500"] as const;
export const OPERATION_PURPOSES: readonly OperationPurpose[] = ["normal", "complementar", "ajuste", "devolucao"];

// IBGE's state codes: the first two digits of every municipality code of the state.
const UF_IBGE_CODES: Readonly<Record<string, string>> = {
  AC: "12", AL: "27", AM: "13", AP: "16", BA: "29", CE: "23", DF: "53", ES: "32", GO: "52",
  MA: "21", MG: "31", MS: "50", MT: "51", PA: "15", PB: "25", PE: "26", PI: "22", PR: "41",
  RJ: "33", RN: "24", RO: "11", RR: "14", RS: "43", SC: "42", SE: "28", SP: "35", TO: "17",
};
export const UF_LIST = Object.keys(UF_IBGE_CODES).sort();

const digitsOf = (text: string) => text.replace(/\D/g, "");

export function formatCfop(cfop: string): string {
  const digits = digitsOf(cfop);
  return digits.length === 4 ? `${digits[0]}.${digits.slice(1)}` : digits;
}

/** Why a nature cannot be the one every NFC-e carries, or null when it can. */
function nfceNatureProblem(nature: Pick<OperationNature, "purpose" | "cfopInternal" | "csosn" | "useProductTax">): string | null {
  if (nature.purpose !== "normal") return NATURE_TEXTS.nfceProblems.purpose;
  if (!digitsOf(nature.cfopInternal).startsWith("5")) return NATURE_TEXTS.nfceProblems.cfop;
  if (!nature.useProductTax && !(NFCE_CSOSN_CODES as readonly string[]).includes(nature.csosn)) return NATURE_TEXTS.nfceProblems.csosn;
  return null;
}

/** The NFC-e nature first, then every nature the NFC-e accepts. */
export function nfceNatureChoices(natures: readonly OperationNature[]): OperationNature[] {
  return natures.filter((nature) => nature.usedByNfce || nfceNatureProblem(nature) === null);
}

const CFOP_SHAPE = /^\d\.?\d{3}$/;

/** The first rule across the nature's fields that fails, on the digits, or null. */
function natureCrossProblem(values: { description: string; cfopInternal: string; cfopInterstate: string; csosn: string; cst: string }): string | null {
  const E = NATURE_TEXTS.errors;
  const internal = digitsOf(values.cfopInternal);
  const interstate = digitsOf(values.cfopInterstate);
  if (values.description.trim() === "") return E.description;
  if (!/^[15]/.test(internal)) return E.internalDirection;
  if (!/^[26]/.test(interstate)) return E.interstateDirection;
  if (internal.length === 4 && interstate.length === 4 && Number(interstate[0]) !== Number(internal[0]) + 1) return E.sameDirection;
  if (!/^\d{3}$/.test(values.csosn)) return E.csosnDigits;
  if (values.cst.trim() !== "" && !/^\d{2,3}$/.test(values.cst.trim())) return E.cstDigits;
  return null;
}

export const natureFormSchema = z
  .object({
    description: z.string().trim().min(1, NATURE_TEXTS.errors.required).max(60, NATURE_TEXTS.errors.descriptionMax),
    cfopInternal: z.string().trim().regex(CFOP_SHAPE, NATURE_TEXTS.errors.cfopInternal),
    cfopInterstate: z.string().trim().regex(CFOP_SHAPE, NATURE_TEXTS.errors.cfopInterstate),
    csosn: z.string().trim().regex(/^\d{3}$/, NATURE_TEXTS.errors.csosn),
    cst: z.string().trim().regex(/^(\d{2,3})?$/, NATURE_TEXTS.errors.cst),
    purpose: z.enum(OPERATION_PURPOSES as [OperationPurpose, ...OperationPurpose[]]),
    useProductTax: z.boolean(),
  })
  .superRefine((values, ctx) => {
    const problem = natureCrossProblem(values);
    if (problem !== null) ctx.addIssue({ code: "custom", path: ["cfopInterstate"], message: problem });
  });

export type NatureFormValues = z.input<typeof natureFormSchema>;

export function natureFormValues(nature: OperationNature | null): NatureFormValues {
  if (nature === null) return { description: "", cfopInternal: "5102", cfopInterstate: "6102", csosn: "102", cst: "", purpose: "normal", useProductTax: true };
  return {
    description: nature.description,
    cfopInternal: formatCfop(nature.cfopInternal),
    cfopInterstate: formatCfop(nature.cfopInterstate),
    csosn: nature.csosn,
    cst: nature.cst ?? "",
    purpose: nature.purpose,
    useProductTax: nature.useProductTax,
  };
}

export function natureBody(values: z.output<typeof natureFormSchema>): OperationNatureBody {
  return {
    description: values.description,
    cfopInternal: values.cfopInternal,
    cfopInterstate: values.cfopInterstate,
    csosn: values.csosn,
    cst: values.cst === "" ? null : values.cst,
    purpose: values.purpose,
    useProductTax: values.useProductTax,
  };
}

/** The first rule across the issuer's fields that fails, or null. */
function issuerCrossProblem(values: { cnpj: string; crt: string; legalName: string; uf: string; ibgeCityCode: string }, checkCnpj: boolean): string | null {
  const E = ISSUER_TEXTS.errors;
  if (checkCnpj && !isValidCnpj(values.cnpj)) return E.cnpj;
  const crt = Number(values.crt);
  if (!Number.isInteger(crt) || crt < 1 || crt > 4) return E.crt;
  if (values.legalName.trim() === "") return E.legalName;
  const ufCode = UF_IBGE_CODES[values.uf];
  if (ufCode === undefined) return E.uf;
  const city = values.ibgeCityCode.trim();
  if (city !== "" && !(/^\d{7}$/.test(city) && city.startsWith(ufCode))) return E.city;
  return null;
}

// Editing never sends the CNPJ, so its check digits are checked only when creating.
export function issuerFormSchema(editing: boolean) {
  const E = ISSUER_TEXTS.errors;
  return z
    .object({
      cnpj: editing ? z.string() : z.string().min(14, E.cnpjLength),
      ie: z.string().trim().max(20, E.ieMax),
      legalName: z.string().trim().min(1, E.required).max(255, E.max255),
      tradeName: z.string().trim().max(255, E.max255),
      uf: z.string().min(1, E.chooseUf),
      ibgeCityCode: z.string().trim().regex(/^(\d{7})?$/, E.cityDigits),
      crt: z.string(),
      active: z.boolean(),
    })
    .superRefine((values, ctx) => {
      const problem = issuerCrossProblem(values, !editing);
      if (problem !== null) ctx.addIssue({ code: "custom", path: ["ibgeCityCode"], message: problem });
    });
}

export type IssuerFormValues = z.input<ReturnType<typeof issuerFormSchema>>;

export function issuerFormValues(issuer: FiscalIssuer | null): IssuerFormValues {
  if (issuer === null) return { cnpj: "", ie: "", legalName: "", tradeName: "", uf: "", ibgeCityCode: "", crt: "3", active: true };
  return {
    cnpj: issuer.cnpj,
    ie: issuer.ie ?? "",
    legalName: issuer.legalName,
    tradeName: issuer.tradeName ?? "",
    uf: issuer.uf,
    ibgeCityCode: issuer.ibgeCityCode ?? "",
    crt: String(issuer.crt),
    active: issuer.active,
  };
}

export function issuerBody(values: IssuerFormValues): FiscalIssuerBody {
  const orNull = (text: string) => (text.trim() === "" ? null : text.trim());
  return {
    ie: orNull(values.ie),
    crt: Number(values.crt),
    legalName: values.legalName.trim(),
    tradeName: orNull(values.tradeName),
    uf: values.uf,
    ibgeCityCode: orNull(values.ibgeCityCode),
  };
}

