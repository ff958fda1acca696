// Open receivables and payables from a sheet. Each row enters as one title with one instalment
// of what is still owed (the document's amount less what was paid), due on the sheet's day. The
// party matches by CPF/CNPJ; a document not on file is an error. A title imported before (same
// direction, party, number, due day and amount) is not created again.

import { HttpError } from "../errors.js";
import { documentCharacters } from "../documents.js";
import { newId } from "../fields.js";
import { CLOSED_MONTH_MESSAGE, isClosedMonth } from "../finance/closed-months.js";
import { inWindow, outOfWindowMessage } from "../finance/date-window.js";
import type { StoreFinance } from "../finance/figures.js";
import type { StubFinanceCategory, StubFinanceTitle } from "../finance/records.js";
import { fold, formatCents, formatDay, readCents, readCompetence, readDay } from "./cells.js";
import { RowCells, SheetKeys, type RowPlan } from "./plan.js";
import type { ImportRun } from "./run.js";
import { DESCRIPTION_MAX, tooLongMessage } from "../text-bounds.js";
import type { Customer } from "../records.js";
import type { PurchasingState } from "../purchases/records.js";
import type { RequestOf } from "../request.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { customers: Customer[]; purchasing: PurchasingState };

const DEFAULT_DESCRIPTION = "Conta importada da planilha";

// The default category named in the options: refused like the entry dialog refuses a category.
export function defaultCategoryOf(store: StoreFinance, id: string | null, flow: "in" | "out"): StubFinanceCategory | null {
  if (id === null) return null;
  const found = store.finance.categories.find((category) => category.storeId === store.storeId && category.id === id);
  if (!found) throw new HttpError(404, "Categoria não encontrada.");
  if (found.parentId === null) throw new HttpError(422, "Escolha uma categoria, não um grupo.");
  if (!found.active) throw new HttpError(422, "Esta categoria está inativa.");
  if (found.direction !== flow) throw new HttpError(422, flow === "in" ? "Esta categoria é de saída." : "Esta categoria é de entrada.");
  return found;
}

function leafCategories(store: StoreFinance, flow: "in" | "out"): StubFinanceCategory[] {
  return store.finance.categories.filter((category) => category.storeId === store.storeId && category.active && category.parentId !== null && category.direction === flow);
}

function partyOf(ctx: RequestOf<State>, cells: RowCells, receivable: boolean): { customerId: string | null; supplierId: string | null } {
  const storeId = ctx.store!.id;
  if (!cells.has("document")) {
    if (cells.has("partyName")) cells.warn("Sem CPF/CNPJ: a conta entra sem vínculo com o cadastro.");
    return { customerId: null, supplierId: null };
  }
  const document = documentCharacters("PJ", cells.text("document"));
  if (receivable) {
    const customer = ctx.state.customers.find((candidate) => candidate.storeId === storeId && candidate.document !== null && documentCharacters("PJ", candidate.document) === document);
    if (!customer) cells.error(`Cliente com CPF/CNPJ ${cells.text("document")} não cadastrado: importe os clientes antes.`);
    return { customerId: customer?.id ?? null, supplierId: null };
  }
  const supplier = ctx.state.purchasing.suppliers.find((candidate) => candidate.storeId === storeId && candidate.document !== null && documentCharacters("PJ", candidate.document) === document);
  if (!supplier) cells.error(`Fornecedor com CPF/CNPJ ${cells.text("document")} não cadastrado.`);
  return { customerId: null, supplierId: supplier?.id ?? null };
}

export function planTitles(ctx: RequestOf<State>, store: StoreFinance, run: ImportRun): RowPlan[] {
  const receivable = run.options.direction === "receivable";
  const flow = receivable ? "in" : "out";
  const categories = leafCategories(store, flow);
  const fallback = defaultCategoryOf(store, run.options.defaultCategoryId, flow);
  const imported = new Set(store.finance.titles.filter((title) => title.storeId === store.storeId && title.importKey).map((title) => title.importKey));
  const keys = new SheetKeys();

  return run.rows.map((cells) => {
    const invoice = cells.text("invoiceNumber");
    const partyName = cells.text("partyName");
    const description = cells.text("description") || (invoice !== "" ? `Nº ${invoice}` : partyName || DEFAULT_DESCRIPTION);
    if (fold(cells.text("status")).startsWith("cancel")) {
      cells.note("Linha cancelada: ignorada.");
      return cells.verdict("skip", partyName || description, invoice);
    }
    if ([...description].length > DESCRIPTION_MAX) cells.error(tooLongMessage("Descrição", DESCRIPTION_MAX));
    const due = cells.read(cells.has("dueDate") ? "dueDate" : "originalDueDate", readDay, "Vencimento");
    if (due === undefined && !cells.has("dueDate") && !cells.has("originalDueDate")) cells.error("Informe o vencimento.");
    const issue = cells.read("issueDate", readDay, "Emissão") ?? due;
    const competence = cells.read("competenceDate", readCompetence, "Competência") ?? issue;
    const amount = cells.read("amount", readCents, "Valor do documento");
    if (amount === undefined && !cells.has("amount")) cells.error("Informe o valor do documento.");
    if (amount === 0) cells.error("Valor do documento: informe um valor maior que zero.");
    const paid = cells.read("paidAmount", readCents, "Valor pago") ?? 0;
    if (amount !== undefined && paid > amount) cells.error("O valor pago passa do valor do documento.");
    const party = partyOf(ctx, cells, receivable);

    let category: StubFinanceCategory | null = null;
    if (cells.has("category")) category = categories.find((candidate) => fold(candidate.name) === fold(cells.text("category"))) ?? null;
    if (category === null) {
      if (fallback !== null) category = fallback;
      else cells.error(cells.has("category") ? `Categoria não encontrada no Financeiro: ${cells.text("category")}.` : "Sem categoria: escolha a categoria padrão.");
    }

    // The same days the finance takes everywhere, and none in a month already closed there.
    if (due !== undefined && !inWindow(due)) cells.error(outOfWindowMessage("Vencimento"));
    if (competence !== undefined && !inWindow(competence)) cells.error(outOfWindowMessage("Competência"));
    else if (competence !== undefined && isClosedMonth(store, competence)) cells.error(CLOSED_MONTH_MESSAGE);
    const open = amount !== undefined ? amount - paid : 0;
    const label = `${partyName || description} · vence ${due ? formatDay(due) : "?"} · ${formatCents(open)}`;
    if (cells.failed || amount === undefined || due === undefined || competence === undefined || category === null) {
      if (!cells.failed) cells.error("Linha incompleta.");
      return cells.verdict("create", label, invoice);
    }
    if (open === 0) {
      cells.note("Já paga: nada em aberto.");
      return cells.verdict("skip", label, invoice);
    }
    const importKey = [run.options.direction, party.customerId ?? party.supplierId ?? fold(partyName), invoice, due, amount].join("|");
    const repeated = keys.repeatOf(importKey, cells.row.line);
    if (repeated !== undefined) cells.error(`Conta repetida na planilha (linha ${repeated}).`);
    if (imported.has(importKey)) {
      cells.note("Já importada antes: não entra de novo.");
      return cells.verdict("skip", label, invoice);
    }
    if (paid > 0) cells.note(`Entra com o saldo de ${formatCents(open)} (${formatCents(paid)} já pagos).`);
    const id = newId("tit");
    const title: StubFinanceTitle = {
      id, storeId: store.storeId, customerId: party.customerId, supplierId: party.supplierId,
      partyType: party.customerId ? "customer" : party.supplierId ? "supplier" : "none",
      description, direction: run.options.direction, categoryId: category.id, date: competence, documentType: null,
      monthlyInterestPercent: null, latePenaltyPercent: null, importKey,
      installments: [{ id: `${id}-1`, number: 1, dueDate: due, amountCents: open, status: "aberta", paidCents: 0, expectedMethod: null, cancelReason: null }],
    };
    return cells.verdict("create", label, invoice, () => store.finance.titles.push(title));
  });
}
