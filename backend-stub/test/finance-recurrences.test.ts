import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { occurrenceDate } from "../src/finance/recurrences.js";
import { shopDayPlus, shopToday } from "../src/shop-day.js";
import { CASHIER, MANAGER, useStub } from "./support.js";

describe("finance recurrences", () => {
  const fx = useStub();

  const send = async (session: LoginResponse, method: string, path: string, body?: unknown) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, body: text === "" ? null : JSON.parse(text) };
  };
  const started = async () => {
    const manager = await fx.signIn(MANAGER);
    assert.equal((await send(manager, "POST", "/finance/setup", { openingBalance: 0, backfillSales: false })).status, 204);
    return manager;
  };
  const rent = (extra: Record<string, unknown> = {}) => ({
    direction: "out", amount: 1500, categoryId: "cat-out-rent", description: "Aluguel", frequency: "monthly", startDate: shopDayPlus(10),
    partyType: "none", idempotencyKey: `entry-${Math.random()}`, ...extra,
  });
  const generated = (id: string) => fx.stub.state.finance.titles.filter((title) => title.id.startsWith(id + "-t"));

  it("creates one title per occurrence due within 45 days, lists it with its day, and books a retry once", async () => {
    const manager = await started();
    const body = rent({ occurrences: 12 });
    const created = await send(manager, "POST", "/finance/recurrences", body);
    assert.equal(created.status, 201);
    assert.equal((await send(manager, "POST", "/finance/recurrences", body)).body.id, created.body.id);
    const list = await send(manager, "GET", "/finance/recurrences?direction=payable");
    assert.equal(list.body.total, 1);
    const row = list.body.data[0];
    assert.deepEqual(
      [row.direction, row.amount, row.frequency, row.dueDay, row.occurrences, row.endDate, row.status, row.partyName],
      ["payable", 1500, "monthly", Number(shopDayPlus(10).slice(8)), 12, null, "active", null],
    );
    const titles = generated(row.id);
    assert.ok(titles.length >= 1 && titles.length <= 2);
    assert.equal(row.nextOccurrence, occurrenceDate({ startDate: shopDayPlus(10), frequency: "monthly" }, titles.length));
    assert.equal((await send(manager, "GET", "/finance/recurrences?direction=receivable")).body.total, 0);
  });

  it("edits the occurrences to come, pauses, resumes and ends, keeping the titles already made", async () => {
    const manager = await started();
    const { body: created } = await send(manager, "POST", "/finance/recurrences", rent());
    const path = `/finance/recurrences/${encodeURIComponent(created.id)}`;
    const made = generated(created.id).length;
    assert.equal((await send(manager, "PATCH", path, { amount: 1600, description: "Aluguel da loja" })).status, 200);
    const cases: [string, string, number, string | null][] = [
      ["resume an active one", "resume", 409, "Só uma recorrência pausada pode ser retomada."],
      ["pause", "pause", 204, null],
      ["pause again", "pause", 409, "Só uma recorrência ativa pode ser pausada."],
      ["resume", "resume", 204, null],
      ["end", "end", 204, null],
      ["end again", "end", 409, "Esta recorrência já foi encerrada."],
    ];
    for (const [name, move, status, message] of cases) {
      const answer = await send(manager, "POST", `${path}/${move}`);
      assert.deepEqual([name, answer.status, answer.body?.message ?? null], [name, status, message]);
    }
    const row = (await send(manager, "GET", "/finance/recurrences")).body.data[0];
    assert.deepEqual([row.status, row.amount, row.description, row.nextOccurrence], ["ended", 1600, "Aluguel da loja", null]);
    assert.equal(generated(created.id).length, made);
    assert.equal(generated(created.id)[0]!.installments[0]!.amountCents, 150000);
    assert.equal((await send(manager, "PATCH", path, { amount: 1, description: "x" })).status, 409);
  });

  it("an occurrence coming within 45 days of its due date is booked by itself, on whatever finance read comes first, once", async (t) => {
    const manager = await started();
    const created = (await send(manager, "POST", "/finance/recurrences", rent({ startDate: shopDayPlus(60), occurrences: 1 }))).body;
    assert.equal(generated(created.id).length, 0);
    // Twenty days later the occurrence is 40 days away; nobody opens the recurring page.
    t.mock.timers.enable({ apis: ["Date"], now: Date.now() + 20 * 86_400_000 });
    const later = await fx.signIn(MANAGER);
    const due = shopDayPlus(40);
    const summary = (await send(later, "GET", `/finance/summary?month=${due.slice(0, 7)}`)).body;
    assert.equal(summary.toPay, 1500);
    const rows = (await send(later, "GET", "/finance/installments?direction=payable&perPage=100")).body.data;
    assert.deepEqual(rows.map((row: { titleId: string; dueDate: string; amount: number }) => [row.titleId, row.dueDate, row.amount]), [[`${created.id}-t1`, due, 1500]]);
    assert.equal(generated(created.id).length, 1);
  });

  it("refuses a recurrence field by field, and the cashier", async () => {
    const manager = await started();
    const cases: [string, Record<string, unknown>, number, string][] = [
      ["unknown frequency", { frequency: "daily" }, 422, "Frequência inválida."],
      ["impossible start", { startDate: "2026-02-30" }, 422, "Primeiro vencimento: data inválida."],
      ["end before start", { endDate: shopToday() }, 422, "A última data não pode ser antes do primeiro vencimento."],
      ["end and count", { endDate: shopDayPlus(90), occurrences: 3 }, 422, "Informe a última data ou o número de vezes, não os dois."],
      ["zero times", { occurrences: 0 }, 422, "Número de vezes: informe um número inteiro de 1 a 999."],
      ["rates on a payable", { latePenaltyPercent: 2 }, 422, "Um pagamento não leva latePenaltyPercent."],
      ["inactive category", { direction: "in", categoryId: "cat-in-old" }, 422, "Esta categoria está inativa."],
      ["three decimals", { amount: 10.005 }, 422, "Valor: use no máximo 2 casas decimais."],
      ["empty description", { description: " " }, 422, "Informe a descrição."],
    ];
    for (const [name, change, status, message] of cases) {
      const refused = await send(manager, "POST", "/finance/recurrences", rent(change));
      assert.deepEqual([name, refused.status, refused.body?.message], [name, status, message]);
    }
    assert.equal(fx.stub.state.finance.recurrences.length, 0);
    assert.equal((await send(manager, "POST", "/finance/recurrences/nope/pause")).status, 404);
    assert.equal((await send(manager, "GET", "/finance/recurrences?direction=out")).status, 400);
    assert.equal((await send(await fx.signIn(CASHIER), "GET", "/finance/recurrences")).status, 403);
  });

  it("counts monthly due dates from the start, so a 31st falls on the month's last day and comes back", () => {
    const start = { startDate: "2026-01-31", frequency: "monthly" as const };
    assert.deepEqual([0, 1, 2].map((n) => occurrenceDate(start, n)), ["2026-01-31", "2026-02-28", "2026-03-31"]);
    assert.equal(occurrenceDate({ startDate: "2026-01-31", frequency: "biweekly" }, 2), "2026-02-28");
  });
});

describe("billing readiness", () => {
  const fx = useStub();
  it("is ready with an agreement and its credentials, and names what is missing otherwise", async () => {
    const manager = await fx.signIn(MANAGER);
    const read = async () => (await (await fx.callAs(manager, "/billing/readiness")).json()) as { ready: boolean; items: Array<{ status: string; key: string; href: string }> };
    // The demo store's Sicoob agreement issues with the company's A1 certificate.
    fx.stub.state.stores.find((store) => store.id === "store-1")!.company!.certificateStatus = "valid";
    assert.equal((await read()).ready, true);
    fx.stub.state.billing.accounts.delete("store-1");
    const missing = await read();
    assert.equal(missing.ready, false);
    assert.deepEqual(missing.items.filter((item: { status: string }) => item.status === "missing").map((item: { key: string; href: string }) => [item.key, item.href]), [["account", "/settings?tab=cobranca#convenio-sicoob"]]);
    assert.equal((await fx.callAs(await fx.signIn(CASHIER), "/billing/readiness")).status, 403);
  });
});
