// The NF part of a two-part calculation charged by boletos the manager already issued on the
// Banco do Brasil site: the bank is read for the typed numbers, and attaching them makes one
// receivable of the NF part with an instalment per boleto, each collected by its slip, so Contas
// shows them and their payment settles it. The amounts may differ from the calculated part (the
// NF's IPI, for one): the difference is answered and noted on the calculation.

import { HttpError } from "../errors.js";
import { shopToday } from "../shop-day.js";
import { MAX_PLAN_ROWS, incomeCategory, requireRegisteredCustomer } from "../erp/charging.js";
import type { StubFinanceInstallment, StubFinanceTitle, FinanceState } from "../finance/records.js";
import { reais, type StubSiteBoleto, type BillingState } from "../billing/records.js";
import { attachSiteBoleto, requireSiteAccount, siteNumberOf } from "../billing/site.js";
import { newId } from "../fields.js";
import type { StubTwoPartCalculation, TwoPartState } from "./records.js";
import type { RequestOf } from "../request.js";
import type { Customer } from "../records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { customers: Customer[]; billing: BillingState; finance: FinanceState; twoPart: TwoPartState };

const NO_NUMBER_MESSAGE = "Informe o número do boleto como aparece no site do BB.";
const brl = new Intl.NumberFormat("pt-BR", { style: "currency", currency: "BRL" });
const money = (cents: number) => brl.format(cents / 100).replace(/\s/g, " ");
const digits = (text: string | null) => (text ?? "").replace(/\D/g, "");

/** The typed numbers: distinct digit strings, leading zeros dropped (a lone 0 stays). */
function siteNumbers(value: unknown): string[] {
  if (!Array.isArray(value) || value.length === 0) throw new HttpError(422, NO_NUMBER_MESSAGE);
  if (value.length > MAX_PLAN_ROWS) throw new HttpError(422, `Aponte no máximo ${MAX_PLAN_ROWS} boletos.`);
  const numbers: string[] = [];
  for (const item of value) {
    if (typeof item !== "string" || !/^\d{1,20}$/.test(item)) throw new HttpError(422, "Número de boleto inválido: use só dígitos.");
    const number = item.replace(/^0+(?=\d)/, "");
    if (numbers.includes(number)) throw new HttpError(422, `O boleto ${number} foi informado duas vezes.`);
    numbers.push(number);
  }
  return numbers;
}

/** The store's slips on the bank's site not yet pointed at a receivable, by their site number. */
function siteBoleto(ctx: RequestOf<State>, number: string): StubSiteBoleto | undefined {
  return ctx.state.billing.site.boletos.find((boleto) => boleto.storeId === ctx.store?.id && !boleto.attached && siteNumberOf(boleto) === number);
}

const samePayer = (calculation: StubTwoPartCalculation, boleto: StubSiteBoleto) => {
  const customer = digits(calculation.customer.document);
  return customer !== "" && digits(boleto.payerDocument) === customer;
};

const totals = (calculation: StubTwoPartCalculation, boletos: StubSiteBoleto[]) => {
  const totalCents = boletos.reduce((sum, boleto) => sum + boleto.amountCents, 0);
  return { totalCents, total: reais(totalCents), nfPart: reais(calculation.nfPartCents), gap: reais(totalCents - calculation.nfPartCents) };
};

/** What the bank holds under the typed numbers; a number it does not know is left out. */
export function previewSiteBoletos(ctx: RequestOf<State>, calculation: StubTwoPartCalculation, body: Record<string, unknown>) {
  requireSiteAccount(ctx);
  const found = siteNumbers(body.boletos).flatMap((number) => siteBoleto(ctx, number) ?? []);
  const { total, nfPart, gap } = totals(calculation, found);
  return {
    boletos: found.map((boleto) => ({
      nossoNumero: boleto.nossoNumero, number: siteNumberOf(boleto), dueDate: boleto.dueDate, amount: reais(boleto.amountCents),
      payerName: boleto.payerName, samePayer: samePayer(calculation, boleto), status: boleto.status,
    })),
    total,
    nfPart,
    gap,
  };
}

function attachable(ctx: RequestOf<State>, calculation: StubTwoPartCalculation, number: string): StubSiteBoleto {
  const boleto = siteBoleto(ctx, number);
  if (!boleto) throw new HttpError(404, `Boleto ${number} do site não encontrado ou já apontado.`);
  if (boleto.status === "baixado") throw new HttpError(422, `O boleto ${number} foi baixado no banco.`);
  if (!samePayer(calculation, boleto)) throw new HttpError(422, `O boleto ${number} é de outro pagador, não de ${calculation.customer.name}.`);
  return boleto;
}

/** Makes the NF part's receivable of the slips and marks the part charged by boleto. */
export function attachSiteBoletos(ctx: RequestOf<State>, calculation: StubTwoPartCalculation, body: Record<string, unknown>, description: string) {
  requireSiteAccount(ctx);
  const numbers = siteNumbers(body.boletos);
  if (calculation.nfStatus !== "a_cobrar") throw new HttpError(409, "Esta parte já foi cobrada.");
  if (calculation.nfPartCents <= 0) throw new HttpError(409, "Esta parte não tem valor a cobrar.");
  const categoryId = incomeCategory(ctx, body.categoryId);
  const customerId = requireRegisteredCustomer(ctx, calculation.customer.document);
  const boletos = numbers
    .map((number) => attachable(ctx, calculation, number))
    .map((boleto) => ({ boleto, dueDate: boleto.dueDate ?? shopToday() }))
    .sort((a, b) => a.dueDate.localeCompare(b.dueDate));

  const id = newId("tit");
  const installments: StubFinanceInstallment[] = boletos.map(({ boleto, dueDate }, index) => ({
    id: `${id}-${index + 1}`, number: index + 1, dueDate, amountCents: boleto.amountCents, status: "aberta", paidCents: 0, expectedMethod: "boleto", cancelReason: null,
  }));
  const title: StubFinanceTitle = {
    id, storeId: ctx.store!.id, customerId, supplierId: null, partyType: "customer", description,
    direction: "receivable", categoryId, date: shopToday(), documentType: null, monthlyInterestPercent: null, latePenaltyPercent: null, installments,
  };
  ctx.state.finance.titles.push(title);
  boletos.forEach(({ boleto }, index) => attachSiteBoleto(ctx, boleto, title, installments[index]!));

  const { totalCents, total, nfPart, gap } = totals(calculation, boletos.map(({ boleto }) => boleto));
  const attachedNumbers = boletos.map(({ boleto }) => siteNumberOf(boleto));
  if (totalCents !== calculation.nfPartCents) {
    calculation.notes.push({
      id: newId("note"), authorName: ctx.user!.name, createdAt: new Date().toISOString(),
      text: `Parte da NF cobrada pelos boletos do site do BB ${attachedNumbers.join(", ")}: ${money(totalCents)}; o calculado era ${money(calculation.nfPartCents)} (diferença de ${money(totalCents - calculation.nfPartCents)}).`,
    });
  }
  Object.assign(calculation, { nfStatus: "cobrada", nfMethod: "boleto" });
  return { boletos: attachedNumbers.map((number) => ({ number })), total, nfPart, gap };
}
