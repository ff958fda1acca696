// Whether the store can issue boletos: a bank agreement with its credentials. Each item names what
// is still missing and where the settings fix it.

import type { RequestContext } from "../context.js";
import { json } from "../reply.js";
import { storeAccount } from "./rules.js";

const BILLING_TAB = "/settings?tab=cobranca";

export function billingReadiness(ctx: RequestContext) {
  const account = storeAccount(ctx);
  const item = (key: string, label: string, valid: boolean, detail: string) => ({ key, label, status: valid ? "valid" : "missing", detail: valid ? null : detail, href: valid ? null : BILLING_TAB });
  const items = [
    item("agreement", "Convênio bancário", account !== null, "Cadastre o convênio com o banco."),
    item("credentials", "Credenciais da API", account !== null && account.hasClientId && account.hasClientSecret, "Informe o client id e o client secret do banco."),
    item("certificate", "Certificado digital", account !== null && account.hasCertificate, "Envie o certificado da conta no banco."),
  ];
  return json({ ready: items.every((entry) => entry.status === "valid"), items });
}
