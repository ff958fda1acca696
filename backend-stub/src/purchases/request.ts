// Reading a new purchase: who it is from, its dates, its lines and into how many payables it
// splits. A fault here is the client's and is refused with 422 before anything is written.

import { HttpError } from "../errors.js";
import { boundedLineCents, checkDocumentCents, checkInstallments } from "../bounds.js";
import { isRealDay } from "../dates.js";
import type { Body } from "../fields.js";
import { PARTY_NAME_MAX, boundedName } from "../text-bounds.js";

interface PurchaseLineRequest {
  productId: string;
  quantity: number;
  unitCost: number;
}

export interface PurchaseRequest {
  supplier: { id: string } | { name: string };
  documentNumber: string | null;
  issueDate: string;
  dueDate: string;
  installments: number;
  items: PurchaseLineRequest[];
}

const invalid = (message: string) => new HttpError(422, message);

function dateOnly(body: Body, field: string, message: string): string {
  const value = body[field];
  if (!isRealDay(value)) throw invalid(message);
  return value;
}

function readSupplier(body: Body): PurchaseRequest["supplier"] {
  const id = typeof body.supplierId === "string" && body.supplierId.trim() !== "" ? body.supplierId.trim() : null;
  const name = typeof body.supplierName === "string" && body.supplierName.trim() !== "" ? body.supplierName.trim() : null;
  if ((id === null) === (name === null)) throw invalid("Informe o fornecedor: supplierId ou supplierName, um dos dois.");
  return id !== null ? { id } : { name: boundedName(name!, "Nome do fornecedor", PARTY_NAME_MAX) };
}

function readLine(raw: unknown): PurchaseLineRequest {
  const line = (typeof raw === "object" && raw !== null ? raw : {}) as Body;
  if (typeof line.productId !== "string" || line.productId === "") throw invalid("Escolha um produto em todas as linhas.");
  if (typeof line.quantity !== "number" || !Number.isFinite(line.quantity) || line.quantity <= 0) throw invalid("Quantidade precisa ser maior que zero.");
  if (typeof line.unitCost !== "number" || !Number.isFinite(line.unitCost) || line.unitCost < 0) throw invalid("Custo unitário inválido.");
  return { productId: line.productId, quantity: line.quantity, unitCost: line.unitCost };
}

export function readPurchaseRequest(body: Body): PurchaseRequest {
  const supplier = readSupplier(body);
  const documentNumber = typeof body.documentNumber === "string" && body.documentNumber.trim() !== "" ? body.documentNumber.trim() : null;
  const issueDate = dateOnly(body, "issueDate", "Data de emissão inválida.");
  const dueDate = dateOnly(body, "dueDate", "Data de vencimento inválida.");
  const installments = body.installments;
  if (typeof installments !== "number" || !Number.isSafeInteger(installments) || installments < 1) throw invalid("Número de parcelas inválido.");
  if (!Array.isArray(body.items) || body.items.length === 0) throw invalid("Inclua ao menos um item.");
  const items = body.items.map(readLine);
  if (new Set(items.map((item) => item.productId)).size !== items.length) throw invalid("Produto repetido em duas linhas.");
  const totalCents = items.reduce((sum, item, index) => sum + boundedLineCents(item.quantity, item.unitCost, `Item ${index + 1}`, { anyDecimals: true }), 0);
  checkDocumentCents(totalCents, "Total da compra");
  checkInstallments(installments, totalCents);
  return { supplier, documentNumber, issueDate, dueDate, installments, items };
}
