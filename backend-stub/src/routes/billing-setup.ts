// The billing tab of the settings: the bank agreement (saved with its write-only credentials and
// tested against the bank), the readiness and the first steps. The store manager's, with the
// store's "billing" feature, like the rest of billing.

import type { RequestContext, RouteDefinition } from "../context.js";
import { json } from "../reply.js";
import { saveAgreement } from "../billing/agreement.js";
import { BANK_NAMES, type StubBillingAccount } from "../billing/records.js";
import { billingOnboarding, billingReadiness } from "../billing/readiness.js";
import { requireAccount, storeAccount } from "../billing/rules.js";
import type { StubBankSecrets } from "../billing/setup-records.js";
import { staff } from "./billing.js";
import { bodyOf } from "../fields.js";

// A seeded agreement has its flags but no texts: stand-ins keep the flags true across a save.
const SEEDED = "seeded";
function storedSecrets(ctx: RequestContext, account: StubBillingAccount | null): StubBankSecrets | null {
  const kept = ctx.state.billing.setup.secrets.get(ctx.store!.id);
  if (kept || !account) return kept ?? null;
  const flag = (on: boolean) => (on ? SEEDED : null);
  return { clientId: flag(account.hasClientId), clientSecret: flag(account.hasClientSecret), appKey: flag(account.hasAppKey), certificatePem: flag(account.hasCertificate), privateKeyPem: flag(account.hasCertificate) };
}

function putAccount(ctx: RequestContext) {
  const stored = storeAccount(ctx);
  const { account, secrets } = saveAgreement(ctx, bodyOf(ctx), stored, storedSecrets(ctx, stored));
  const storeId = ctx.store!.id;
  ctx.state.billing.accounts.set(storeId, account);
  ctx.state.billing.setup.secrets.set(storeId, secrets);
  // A changed agreement has not been tested yet.
  ctx.state.billing.setup.tests.delete(storeId);
  return json(account);
}

function testAccount(ctx: RequestContext) {
  const account = requireAccount(ctx);
  const storeId = ctx.store!.id;
  const refusal = ctx.state.billing.setup.bankTestRefusals.get(storeId);
  const test = refusal
    ? { ok: false, message: refusal, testedAt: new Date().toISOString() }
    : { ok: true, message: `Credencial aceita pelo ${BANK_NAMES[account.provider]}.`, testedAt: new Date().toISOString() };
  ctx.state.billing.setup.tests.set(storeId, test);
  return json(test);
}

export const billingSetupRoutes: RouteDefinition[] = [
  { method: "PUT", path: "/billing/account", guards: staff, handler: putAccount },
  { method: "POST", path: "/billing/account/test", guards: staff, handler: testAccount },
  { method: "GET", path: "/billing/readiness", guards: staff, handler: (ctx) => json(billingReadiness(ctx)) },
  { method: "GET", path: "/billing/onboarding", guards: staff, handler: (ctx) => json(billingOnboarding(ctx)) },
];
