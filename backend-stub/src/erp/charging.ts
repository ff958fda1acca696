// A part of a sale charged to the customer: a receivable title in finance (the customer found by
// the document Bling gives), with its boletos registered at the bank or its Pix copy-and-paste
// codes made from the store's Pix key. Every check runs before anything is written.

import { HttpError } from "../errors.js";
import { isRealDay } from "../dates.js";
import { shopToday } from "../shop-day.js";
import { centsOf } from "../finance/money.js";
import type { StubFinanceInstallment, StubFinanceTitle, FinanceState } from "../finance/records.js";
import { registerCharge } from "../billing/bank.js";
import { installmentProblems, requireAccount } from "../billing/rules.js";
import { type Body, newId } from "../fields.js";
import { randomBytes } from "node:crypto";
import type { Customer } from "../records.js";
import type { BillingState } from "../billing/records.js";
import type { TwoPartState } from "../two-part/records.js";
import type { RequestOf } from "../request.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { customers: Customer[]; billing: BillingState; finance: FinanceState; twoPart: TwoPartState };

const MIN_PLAN_ROWS = 2;
export const MAX_PLAN_ROWS = 60;
const NO_PIX_KEY_MESSAGE = "A loja não tem chave Pix cadastrada.";

export type ChargeMethod = "boleto" | "pix";

interface PlanRow {
  dueDate: string;
  amountCents: number;
}

function day(value: unknown, label: string, today: string, boleto: boolean): string {
  if (!isRealDay(value)) throw new HttpError(422, `${label}: data inválida.`);
  if (boleto && value < today) throw new HttpError(422, `${label}: o banco não registra boleto vencido.`);
  return value;
}

/** One due date, or a plan of 2 to 60 rows that adds up to the amount; boletos also from today on, each after the one before. */
export function chargeRows(body: Body, amountCents: number, method: ChargeMethod, sumMessage: string): PlanRow[] {
  const today = shopToday();
  const boleto = method === "boleto";
  const plan = body.installmentPlan;
  const hasDue = body.dueDate !== undefined && body.dueDate !== null;
  if (plan === undefined || plan === null) {
    if (!hasDue) throw new HttpError(422, "Informe o vencimento ou as parcelas.");
    return [{ dueDate: day(body.dueDate, "Vencimento", today, boleto), amountCents }];
  }
  if (hasDue) throw new HttpError(422, "Informe o vencimento ou as parcelas, não os dois.");
  if (!Array.isArray(plan) || plan.length < MIN_PLAN_ROWS || plan.length > MAX_PLAN_ROWS) throw new HttpError(422, `As parcelas vão de ${MIN_PLAN_ROWS} a ${MAX_PLAN_ROWS}.`);
  const rows = plan.map((row: unknown, index) => {
    const fields = (typeof row === "object" && row !== null ? row : {}) as Body;
    const label = `Parcela ${index + 1}`;
    return { dueDate: day(fields.dueDate, label, today, boleto), amountCents: centsOf(fields.amount, label) };
  });
  if (boleto) {
    rows.forEach((row, index) => {
      if (index > 0 && row.dueDate <= rows[index - 1]!.dueDate) throw new HttpError(422, `Parcela ${index + 1}: vence antes ou no mesmo dia da anterior.`);
    });
  }
  if (rows.reduce((sum, row) => sum + row.amountCents, 0) !== amountCents) throw new HttpError(422, sumMessage);
  return rows;
}

export function incomeCategory(ctx: RequestOf<State>, id: unknown): string {
  const found = ctx.state.finance.categories.find((candidate) => candidate.storeId === ctx.store?.id && candidate.id === id);
  if (!found) throw new HttpError(404, "Categoria não encontrada.");
  if (found.parentId === null) throw new HttpError(422, "Escolha uma categoria, não um grupo.");
  if (!found.active) throw new HttpError(422, "Esta categoria está inativa.");
  if (found.direction !== "in") throw new HttpError(422, "Esta categoria é de saída.");
  return found.id;
}

export function fiscalDocumentOf(value: unknown): string {
  const text = typeof value === "string" ? value.trim() : "";
  if (text.length < 3) throw new HttpError(422, "Informe o documento fiscal que cobre o saldo.");
  if (text.length > 60) throw new HttpError(422, "O documento fiscal tem no máximo 60 caracteres.");
  return text;
}

/** The store's customer that Bling's contact names, by the digits of the CPF or CNPJ. */
export function customerIdOf(ctx: RequestOf<State>, document: string | null): string | null {
  const digits = (document ?? "").replace(/\D/g, "");
  if (digits === "") return null;
  return ctx.state.customers.find((customer) => customer.storeId === ctx.store?.id && (customer.document ?? "").replace(/\D/g, "") === digits)?.id ?? null;
}

export const unregisteredCustomerMessage = (document: string | null) => {
  const digits = (document ?? "").replace(/\D/g, "");
  return digits === ""
    ? "O cliente não tem CPF ou CNPJ no Bling: sem ele a cobrança não acha o cliente no cadastro da loja."
    : `O cliente de CPF/CNPJ ${digits} não está no cadastro da loja: cadastre-o em Clientes antes de cobrar.`;
};

/** The receivable is the customer's: a charge whose customer is not in the store's register would be nobody's and never carry a boleto. */
export function requireRegisteredCustomer(ctx: RequestOf<State>, document: string | null): string {
  const id = customerIdOf(ctx, document);
  if (id === null) throw new HttpError(422, unregisteredCustomerMessage(document));
  return id;
}

function pixKeyOf(ctx: RequestOf<State>): string {
  const key = ctx.store?.company?.pixKey;
  if (typeof key !== "string" || key.trim() === "") throw new HttpError(422, NO_PIX_KEY_MESSAGE);
  return key.trim();
}

const field = (id: string, value: string) => id + String(value.length).padStart(2, "0") + value;

/** A static Pix copy-and-paste code of the store's key and the installment's amount. */
function pixCode(key: string, merchant: string, amountCents: number, txid: string): string {
  const account = field("00", "br.gov.bcb.pix") + field("01", key);
  const body =
    field("00", "01") + field("26", account) + field("52", "0000") + field("53", "986") + field("54", (amountCents / 100).toFixed(2)) +
    field("58", "BR") + field("59", merchant.slice(0, 25).toUpperCase()) + field("60", "SAO PAULO") + field("62", field("05", txid.slice(0, 25)));
  return body + "6304ABCD";
}

export interface ChargeRequest {
  method: ChargeMethod;
  description: string;
  categoryId: string;
  customerDocument: string | null;
  rows: PlanRow[];
}

/** Checks that the chosen method can charge at all, before anything is written. */
export function checkMethodReady(ctx: RequestOf<State>, method: ChargeMethod): void {
  if (method === "boleto") requireAccount(ctx);
  else pixKeyOf(ctx);
}

export function chargeToCustomer(ctx: RequestOf<State>, request: ChargeRequest) {
  checkMethodReady(ctx, request.method);
  const customerId = requireRegisteredCustomer(ctx, request.customerDocument);
  const storeId = ctx.store!.id;
  const id = newId("tit");
  const installments: StubFinanceInstallment[] = request.rows.map((row, index) => ({
    id: `${id}-${index + 1}`, number: index + 1, dueDate: row.dueDate, amountCents: row.amountCents, status: "aberta",
    paidCents: 0, expectedMethod: request.method, cancelReason: null,
  }));
  const title: StubFinanceTitle = {
    id, storeId, customerId, supplierId: null, partyType: "customer", description: request.description,
    direction: "receivable", categoryId: request.categoryId, date: shopToday(), documentType: null,
    monthlyInterestPercent: null, latePenaltyPercent: null, installments,
  };
  ctx.state.finance.titles.push(title);

  if (request.method === "pix") {
    const key = pixKeyOf(ctx);
    const token = randomBytes(18).toString("base64url");
    const merchant = ctx.store?.tradeName || ctx.store?.name || "LOJA";
    ctx.state.twoPart.pixShares.push({
      token, storeId, titleId: id,
      items: installments.map((installment) => ({
        installmentId: installment.id, number: installment.number, amountCents: installment.amountCents, dueDate: installment.dueDate,
        code: pixCode(key, merchant, installment.amountCents, `${id.replace(/\W/g, "")}${installment.number}`),
      })),
    });
    const customer = ctx.state.customers.find((candidate) => candidate.id === customerId);
    return { titleId: id, boletos: [], share: { token, customerName: customer?.name ?? null, phone: customer?.phone ?? null } };
  }

  const account = requireAccount(ctx);
  const boletos = installments.map((installment) => {
    const base = { installmentId: installment.id, number: installment.number };
    const refusal = installmentProblems(ctx, title, installment)[0]?.message ?? ctx.state.billing.bankRefusals.get(installment.id);
    if (refusal) return { ...base, outcome: "falhou", message: refusal };
    registerCharge(ctx.state.billing, account, title, installment, newId("chg"));
    return { ...base, outcome: "emitido", message: null };
  });
  return { titleId: id, boletos };
}
