// Reading a supplier's NF-e 4.00 XML (the nfeProc the supplier sends, or the bare NFe) into the
// fields the stock entry needs. A document with a DTD is refused before parsing: an NF-e never
// has one, and refusing it keeps entity tricks (external or expanding entities) out entirely.

import { XMLParser } from "fast-xml-parser";
import { isRealDay } from "../dates.js";
import { HttpError } from "../errors.js";
import { accessKeyCheckDigitHolds } from "../fiscal/access-key.js";

const NFE_NOT_READABLE_MESSAGE = "O arquivo não é um XML de NF-e válido.";
const NFE_VERSION_MESSAGE = "Só é aceita NF-e da versão 4.00.";
const NFE_UNSIGNED_MESSAGE = "A NF-e não está assinada.";
export const NFE_OTHER_RECIPIENT_MESSAGE = "Esta NF-e não foi emitida para o CNPJ da loja.";
export const NFE_FILE_MISSING_MESSAGE = "Envie o arquivo XML da NF-e.";
const NFCE_NOT_ACCEPTED_MESSAGE = "Este XML é de uma NFC-e (modelo 65), nota de venda ao consumidor: a entrada de estoque aceita só NF-e (modelo 55).";
const NFE_MODEL_MESSAGE = "Só é aceita NF-e do modelo 55.";
const NFE_KEY_CHECK_DIGIT_MESSAGE = "A chave de acesso da NF-e é inválida: o dígito verificador não confere.";
const nfeQuantityMessage = (itemNumber: number) => `Item ${itemNumber} da NF-e: a quantidade precisa ser maior que zero.`;

export interface NfeDocumentItem {
  itemNumber: number;
  description: string;
  supplierCode: string;
  ean: string;
  ncm: string;
  cfop: string;
  quantity: number;
  unit: string;
  unitPrice: number;
  /** Acquisition cost of the whole line in centavos: price plus IPI, ST and freight, minus discount. */
  costCents: number;
}

export interface NfeDocument {
  accessKey: string;
  nfNumber: string;
  series: string;
  homologation: boolean;
  issueDate: string;
  issuerName: string;
  issuerCnpj: string;
  recipientDocument: string;
  totalValue: number;
  items: NfeDocumentItem[];
  installments: { number: string; dueDate: string; amount: number }[];
}

type Node = Record<string, unknown>;

const parser = new XMLParser({
  ignoreAttributes: false,
  attributeNamePrefix: "@",
  removeNSPrefix: true,
  // Codes keep their leading zeros ("0001", GTINs): every value stays text and is read here.
  parseTagValue: false,
  parseAttributeValue: false,
  // Only the five predefined entities (&amp; and friends) remain: a DTD never gets this far.
  processEntities: true,
  isArray: (name) => name === "det" || name === "dup",
});

const refuse = (message: string): never => {
  throw new HttpError(422, message);
};

const child = (node: unknown, name: string): Node | undefined => {
  const value = (node as Node | undefined)?.[name];
  return typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Node) : undefined;
};
const textOf = (node: unknown, name: string): string => {
  const value = (node as Node | undefined)?.[name];
  return typeof value === "string" ? value.trim() : typeof value === "number" ? String(value) : "";
};
const numberOf = (node: unknown, name: string): number => {
  const value = Number(textOf(node, name));
  return Number.isFinite(value) ? value : 0;
};
const cents = (value: number) => Math.round(Number((value * 100).toPrecision(15)));

// The tax groups are named by their situation (ICMS00, ICMS10, IPITrib...): the value sits one level down.
function innerNumber(group: Node | undefined, field: string): number {
  if (!group) return 0;
  return Object.values(group).reduce<number>((sum, inner) => sum + (typeof inner === "object" && inner !== null ? numberOf(inner, field) : 0), 0);
}

function readItem(det: Node): NfeDocumentItem {
  const prod = child(det, "prod") ?? refuse(NFE_NOT_READABLE_MESSAGE);
  const itemNumber = Number(textOf(det, "@nItem")) || 0;
  // A quantity of 0 or below would book an exit, or nothing, as an entry, and a payable to match.
  const quantity = numberOf(prod, "qCom");
  if (!(quantity > 0)) refuse(nfeQuantityMessage(itemNumber));
  const tax = child(det, "imposto");
  const ean = textOf(prod, "cEAN");
  const ipi = innerNumber(child(tax, "IPI"), "vIPI");
  const st = innerNumber(child(tax, "ICMS"), "vICMSST");
  const costCents = cents(numberOf(prod, "vProd")) + cents(ipi) + cents(st) + cents(numberOf(prod, "vFrete")) - cents(numberOf(prod, "vDesc"));
  return {
    itemNumber,
    description: textOf(prod, "xProd"),
    supplierCode: textOf(prod, "cProd"),
    ean: /^\d{8,14}$/.test(ean) ? ean : "",
    ncm: textOf(prod, "NCM"),
    cfop: textOf(prod, "CFOP"),
    quantity,
    unit: textOf(prod, "uCom"),
    unitPrice: numberOf(prod, "vUnCom"),
    costCents,
  };
}

export function readNfe(xml: string): NfeDocument {
  if (/<!DOCTYPE/i.test(xml)) refuse(NFE_NOT_READABLE_MESSAGE);
  let root: Node;
  try {
    root = parser.parse(xml) as Node;
  } catch {
    return refuse(NFE_NOT_READABLE_MESSAGE);
  }
  const nfe = child(child(root, "nfeProc"), "NFe") ?? child(root, "NFe") ?? refuse(NFE_NOT_READABLE_MESSAGE);
  const inf = child(nfe, "infNFe") ?? refuse(NFE_NOT_READABLE_MESSAGE);
  if (textOf(inf, "@versao") !== "4.00") refuse(NFE_VERSION_MESSAGE);
  const id = textOf(inf, "@Id");
  const accessKey = /^NFe\d{44}$/.test(id) ? id.slice(3) : refuse(NFE_NOT_READABLE_MESSAGE);
  if (!accessKeyCheckDigitHolds(accessKey)) refuse(NFE_KEY_CHECK_DIGIT_MESSAGE);
  const signature = child(nfe, "Signature");
  const reference = textOf(child(child(signature, "SignedInfo"), "Reference"), "@URI");
  if (!signature || reference !== "#" + id || textOf(signature, "SignatureValue") === "") refuse(NFE_UNSIGNED_MESSAGE);

  const ide = child(inf, "ide");
  const emit = child(inf, "emit");
  const dest = child(inf, "dest");
  const dets = (inf.det as Node[] | undefined) ?? [];
  if (!ide || !emit || dets.length === 0) refuse(NFE_NOT_READABLE_MESSAGE);
  const model = textOf(ide, "mod");
  if (model === "65") refuse(NFCE_NOT_ACCEPTED_MESSAGE);
  if (model !== "55") refuse(NFE_MODEL_MESSAGE);
  const issueDate = textOf(ide, "dhEmi").slice(0, 10);
  if (!isRealDay(issueDate)) refuse(NFE_NOT_READABLE_MESSAGE);
  const dups = child(inf, "cobr")?.dup;
  const duplicatas = Array.isArray(dups) ? (dups as Node[]) : [];
  return {
    accessKey,
    nfNumber: textOf(ide, "nNF"),
    series: textOf(ide, "serie"),
    homologation: textOf(ide, "tpAmb") === "2",
    issueDate,
    issuerName: textOf(emit, "xNome"),
    issuerCnpj: textOf(emit, "CNPJ") || textOf(emit, "CPF"),
    recipientDocument: textOf(dest, "CNPJ") || textOf(dest, "CPF"),
    totalValue: numberOf(child(child(inf, "total"), "ICMSTot"), "vNF"),
    items: dets.map(readItem),
    installments: duplicatas.map((dup) => ({ number: textOf(dup, "nDup"), dueDate: textOf(dup, "dVenc"), amount: numberOf(dup, "vDup") })),
  };
}

/** The uploaded file as text; the form part is "file". */
export async function nfeFileText(form: FormData): Promise<string> {
  const file = form.get("file");
  if (!(file instanceof Blob) || file.size === 0) refuse(NFE_FILE_MISSING_MESSAGE);
  return (file as Blob).text();
}
