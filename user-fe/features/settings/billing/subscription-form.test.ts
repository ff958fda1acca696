import { describe, expect, it } from "vitest";
import { CHARGES_TEXTS as T } from "./cards-texts";
import { NEW_SUBSCRIPTION_DEFAULTS, runOutcome, subscriptionBody, subscriptionProblem, type NewSubscriptionForm } from "./subscription-form";

const filled: NewSubscriptionForm = { ...NEW_SUBSCRIPTION_DEFAULTS, customer: { id: "cust-1", name: "João" }, description: " Mensalidade ", categoryId: "cat-1", amount: 100, nextDueDate: "2030-01-10" };

describe("a new monthly charge", () => {
  it.each<[string, Partial<NewSubscriptionForm>, string | null]>([
    ["no customer", { customer: null }, T.incomplete],
    ["no category", { categoryId: "" }, T.incomplete],
    ["a blank description", { description: "  " }, T.incomplete],
    ["amount 0", { amount: 0 }, T.incomplete],
    ["no first due date", { nextDueDate: "" }, T.incomplete],
    ["list amount equal to the amount", { listAmount: 100 }, T.listNotAbove],
    ["list amount below the amount", { listAmount: 99.99 }, T.listNotAbove],
    ["list amount 120", { listAmount: 120 }, null],
    ["no list amount", { listAmount: 0 }, null],
  ])("%s", (_, change, expected) => {
    expect(subscriptionProblem({ ...filled, ...change })).toBe(expected);
  });

  it.each<[string, Partial<NewSubscriptionForm>, unknown]>([
    ["list amount 0 is null, first business day, 7 days ahead", {}, { customerId: "cust-1", categoryId: "cat-1", description: "Mensalidade", amount: 100, listAmount: null, dueDay: 0, leadDays: 7, nextDueDate: "2030-01-10", active: true }],
    ["list amount 120, day 15, lead days empty, paused", { listAmount: 120, dueDay: "15", leadDays: "", active: false, amount: 99.9 }, { customerId: "cust-1", categoryId: "cat-1", description: "Mensalidade", amount: 99.9, listAmount: 120, dueDay: 15, leadDays: 0, nextDueDate: "2030-01-10", active: false }],
  ])("body: %s", (_, change, golden) => {
    expect(subscriptionBody({ ...filled, ...change })).toStrictEqual(golden);
  });
});

describe("what a run's answer means", () => {
  it.each([
    [{ status: "enviado", message: "Enviado para a@b.test." }, { issued: true, notice: "Boleto emitido. Enviado para a@b.test." }],
    [{ status: "emitido", message: null }, { issued: true, notice: "Cobrança processada: boleto emitido." }],
    [{ status: "lancado", message: null }, { issued: true, notice: "Cobrança processada: conta lançada." }],
    [{ status: "falhou", message: "Falta o CPF/CNPJ do cliente." }, { issued: false, error: "Não foi possível emitir. Falta o CPF/CNPJ do cliente." }],
    [{ status: "falhou", message: null }, { issued: false, error: "Não foi possível emitir." }],
    [{ status: "lancado", message: "Convênio bloqueado no banco." }, { issued: false, error: "Não foi possível emitir. Convênio bloqueado no banco." }],
  ] as const)("%j", (run, expected) => {
    expect(runOutcome(run)).toEqual(expected);
  });
});
