// What the store still lacks to issue boletos (readiness) and the first steps from the agreement to
// the first real boleto (onboarding), both read from the store's records as they are now.

import { BILLING_ACCOUNT_HREF } from "./setup-paths.js";
import type { StubBillingAccount, BillingState } from "./records.js";
import { storeAccount } from "./rules.js";
import type { Customer } from "../records.js";
import type { FinanceState } from "../finance/records.js";
import type { RequestOf } from "../request.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { customers: Customer[]; billing: BillingState; finance: FinanceState };

type Status = "valid" | "warning" | "missing";
const COMPANY_HREF = "/settings?tab=empresa";

const item = (key: string, label: string, status: Status, detail: string | null, href: string | null) => ({ key, label, status, detail, href: status === "valid" ? null : href });

function certificateItem(ctx: RequestOf<State>, account: StubBillingAccount | null) {
  if (account?.provider === "inter") {
    return item("certificate", "Certificado da integração Inter", account.hasCertificate ? "valid" : "missing", account.hasCertificate ? null : "Envie o .crt e o .key da integração.", BILLING_ACCOUNT_HREF);
  }
  if (account?.provider === "bb") {
    const ok = account.hasClientId && account.hasClientSecret && account.hasAppKey;
    return item("certificate", "Chaves do aplicativo BB", ok ? "valid" : "missing", ok ? null : "Cole o client_id, o client_secret e a developer_application_key.", BILLING_ACCOUNT_HREF);
  }
  const status = ctx.store?.company?.certificateStatus;
  return item("certificate", "Certificado digital A1", status === "valid" ? "valid" : "missing", status === "expired" ? "O certificado venceu." : status === "valid" ? null : "Instale o certificado A1 da empresa.", COMPANY_HREF);
}

function credentialItem(account: StubBillingAccount) {
  if (account.provider === "sicoob" && !account.hasClientId) {
    return account.environment === "producao"
      ? item("credentials", "client_id do aplicativo", "missing", "Em produção o client_id é obrigatório.", BILLING_ACCOUNT_HREF)
      : item("credentials", "client_id do aplicativo", "warning", "Em homologação o boleto é de teste; para produção, informe o client_id.", BILLING_ACCOUNT_HREF);
  }
  return item("credentials", "Credenciais do banco", "valid", null, null);
}

function connectionItem(ctx: RequestOf<State>) {
  const test = ctx.state.billing.setup.tests.get(ctx.store?.id ?? "");
  if (!test) return item("connection", "Conexão com o banco", "warning", "Teste a conexão com o banco.", BILLING_ACCOUNT_HREF);
  return item("connection", "Conexão com o banco", test.ok ? "valid" : "missing", test.ok ? null : test.message, BILLING_ACCOUNT_HREF);
}

export function billingReadiness(ctx: RequestOf<State>) {
  const account = storeAccount(ctx);
  const items = [
    item("account", "Convênio de cobrança", account ? "valid" : "missing", account ? null : "Configure o convênio com o banco.", BILLING_ACCOUNT_HREF),
    certificateItem(ctx, account),
    ...(account ? [credentialItem(account), connectionItem(ctx)] : []),
  ];
  return { ready: items.every((each) => each.status !== "missing"), items };
}

export function billingOnboarding(ctx: RequestOf<State>) {
  const storeId = ctx.store?.id ?? "";
  const account = storeAccount(ctx);
  const customers = ctx.state.customers.filter((customer) => customer.storeId === storeId && customer.active);
  const receivables = ctx.state.finance.titles.filter((title) => title.storeId === storeId && title.direction === "receivable");
  const charges = ctx.state.billing.charges.filter((charge) => charge.storeId === storeId);
  const certificate = certificateItem(ctx, account).status === "valid";
  const steps = [
    { key: "certificate", label: account?.provider === "bb" ? "Chaves do aplicativo BB" : "Certificado digital", done: certificate, detail: certificate ? null : "O banco exige o certificado para registrar boletos." },
    { key: "account", label: "Convênio com o banco", done: account !== null, detail: "Os números do contrato de cobrança." },
    { key: "customer", label: "Cliente com CPF/CNPJ e endereço", done: customers.some((customer) => customer.document && customer.address?.zipCode), detail: "O boleto leva o documento e o endereço do pagador." },
    { key: "receivable", label: "Conta a receber lançada", done: receivables.length > 0, detail: null },
    { key: "test_boleto", label: "Boleto de teste", done: charges.some((charge) => charge.environment === "homologacao"), detail: "Em homologação o boleto não vale para pagar." },
    { key: "production_boleto", label: "Primeiro boleto real", done: account?.environment === "producao" && charges.some((charge) => charge.environment === "producao"), detail: null },
  ];
  const doneCount = steps.filter((step) => step.done).length;
  const current = steps.find((step) => !step.done) ?? steps.at(-1)!;
  return { completed: doneCount === steps.length, doneCount, total: steps.length, currentKey: current.key, provider: account?.provider ?? null, steps };
}
