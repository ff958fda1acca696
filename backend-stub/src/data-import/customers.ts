// Customers from a sheet. A customer matches by CPF/CNPJ and, without one, by the exact name among
// customers without a document; a document with a wrong check digit does not enter. A contact that
// is only a supplier is left out.

import { documentCharacters, hasDocumentShape, isValidCnpj, isValidCpf, type PersonType } from "../documents.js";
import { newId } from "../fields.js";
import type { Customer, CustomerAddress } from "../records.js";
import { fold, readActive } from "./cells.js";
import { RowCells, SheetKeys, type RowPlan } from "./plan.js";
import type { ImportRun } from "./run.js";
import { PARTY_NAME_MAX, nameProblem } from "../text-bounds.js";
import type { RequestOf } from "../request.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { customers: Customer[] };

const ADDRESS_FIELDS = ["street", "number", "complement", "neighborhood", "city", "state", "zipCode"] as const;
const EMAIL_SHAPE = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

// The type typed, else the one the document's length gives; undefined when neither says.
function personType(cells: RowCells): PersonType | undefined {
  const typed = fold(cells.text("type"));
  if (typed !== "") {
    if (["f", "pf", "fisica", "pessoa fisica"].includes(typed)) return "PF";
    if (["j", "pj", "juridica", "pessoa juridica"].includes(typed)) return "PJ";
    cells.error(`Tipo de pessoa: use F ou J (${cells.text("type")}).`);
    return undefined;
  }
  if (!cells.has("document")) return undefined;
  return documentCharacters("PJ", cells.text("document")).length === 14 ? "PJ" : "PF";
}

function documentOf(cells: RowCells, type: PersonType): string | null {
  if (!cells.has("document")) return null;
  const characters = documentCharacters(type, cells.text("document"));
  const valid = type === "PF" ? hasDocumentShape("PF", characters) && isValidCpf(characters) : isValidCnpj(characters);
  if (!valid) cells.error(type === "PF" ? `CPF inválido (${cells.text("document")}).` : `CNPJ inválido (${cells.text("document")}).`);
  return valid ? characters : null;
}

// The fields imported with a value; the others keep what the record has.
function changesOf(cells: RowCells, type: PersonType | undefined, document: string | null): Partial<Customer> {
  const changes: Partial<Customer> = type === undefined ? {} : { type };
  if (cells.has("name")) changes.name = cells.text("name");
  if (document !== null) changes.document = document;
  if (cells.has("email")) {
    if (EMAIL_SHAPE.test(cells.text("email"))) changes.email = cells.text("email");
    else cells.error(`E-mail inválido (${cells.text("email")}).`);
  }
  const phone = (cells.text("phone") || cells.text("phoneAlt")).replace(/\D/g, "");
  if (phone !== "") changes.phone = phone;
  const address: CustomerAddress = {};
  for (const field of ADDRESS_FIELDS) if (cells.has(field)) address[field] = cells.text(field);
  if (address.state !== undefined) {
    address.state = address.state.toUpperCase();
    if (!/^[A-Z]{2}$/.test(address.state)) cells.error(`UF inválida (${cells.text("state")}): use a sigla.`);
  }
  if (address.zipCode !== undefined) {
    address.zipCode = address.zipCode.replace(/\D/g, "");
    if (address.zipCode.length !== 8) cells.error(`CEP inválido (${cells.text("zipCode")}).`);
  }
  if (Object.keys(address).length > 0) changes.address = address;
  const active = cells.read("active", readActive, "Situação");
  if (active !== undefined) changes.active = active;
  return changes;
}

const onlySupplier = (contactType: string) => {
  const words = fold(contactType).split(/[,;/]+/).map((word) => word.trim()).filter(Boolean);
  return words.length > 0 && words.every((word) => word === "fornecedor");
};

export function planCustomers(ctx: RequestOf<State>, run: ImportRun): RowPlan[] {
  const storeId = ctx.store!.id;
  const customers = ctx.state.customers.filter((customer) => customer.storeId === storeId);
  const byDocument = new Map(customers.filter((customer) => customer.document !== null).map((customer) => [customer.document!, customer]));
  const byName = new Map(customers.filter((customer) => customer.document === null).reverse().map((customer) => [customer.name, customer]));
  const keys = new SheetKeys();

  return run.rows.map((cells) => {
    const name = cells.text("name");
    if (onlySupplier(cells.text("contactType"))) {
      cells.note("Contato só fornecedor: fornecedor não é cliente.");
      return cells.verdict("skip", name, cells.text("document"));
    }
    if (name === "") cells.error("Nome obrigatório");
    const nameRefusal = nameProblem(name, "Nome", PARTY_NAME_MAX);
    if (nameRefusal !== null) cells.error(nameRefusal);
    const type = personType(cells);
    const document = documentOf(cells, type ?? "PF");
    const key = document ?? "";
    const repeated = keys.repeatOf(document !== null ? "doc:" + document : "name:" + name, cells.row.line);
    if (repeated !== undefined && (document !== null || name !== "")) cells.error(`Cliente repetido na planilha (linha ${repeated}).`);
    const existing = document !== null ? byDocument.get(document) : cells.has("document") ? undefined : byName.get(name);

    if (existing && !run.options.updateExisting) {
      cells.note("Já cadastrado: marque Atualizar existentes para mudar.");
      return cells.verdict("skip", existing.name, key);
    }
    const changes = changesOf(cells, type, document);
    if (existing) {
      const address = changes.address ? { ...existing.address, ...changes.address } : existing.address;
      return cells.verdict("update", changes.name ?? existing.name, key, () => Object.assign(existing, changes, { address }));
    }
    const customer: Customer = {
      id: newId("cust"), storeId, type: "PF", name, document: null, phone: null, email: null, address: null, active: true,
      archivedAt: null, archivedBy: null, purchases: 0, totalSpent: 0, lastPurchase: null, ...changes,
    };
    return cells.verdict("create", name, key, () => ctx.state.customers.push(customer));
  });
}
