import { describe, expect, it } from "vitest";
import type { BillingAccount } from "@/features/billing";
import { agreementBody, agreementProblem, BILLING_ACCOUNT_DEFAULTS, digitsOrNull, formFromAccount, type AgreementForm } from "./agreement-form";
import { AGREEMENT_TEXTS as T } from "./agreement-texts";

const stored = (fields: Partial<BillingAccount> = {}): BillingAccount => ({
  provider: "sicoob", environment: "homologacao", numeroCliente: 123, numeroContaCorrente: 456, codigoModalidade: 1, numeroContratoCobranca: null,
  cashAccountId: null, withPix: true, numeroCarteira: 17, numeroVariacaoCarteira: null, agencia: null, nextTituloNumero: null,
  afterDueAction: null, afterDueDays: null, hasClientId: true, hasClientSecret: true, hasCertificate: true, hasAppKey: false, ...fields,
});
const form = (fields: Partial<AgreementForm>): AgreementForm => ({ ...BILLING_ACCOUNT_DEFAULTS, ...fields });
const sicoob = form({ numeroCliente: "123456", numeroContaCorrente: "98765" });
const bb = form({
  provider: "bb", numeroCliente: "1234567", numeroContaCorrente: "12345", agencia: "1234", numeroVariacaoCarteira: "35",
  clientId: " id-bb ", clientSecret: "segredo", appKey: " chave ",
});
const inter = form({ provider: "inter", clientId: "id-inter", clientSecret: "s", certificatePem: "CRT", privateKeyPem: "KEY" });

describe("the agreement's checks, in order, per bank", () => {
  it.each<[string, AgreementForm, BillingAccount | null, boolean, string | null]>([
    ["Inter first save without anything names all three", form({ provider: "inter" }), null, true, T.interMissing(["client_id", "client_secret", "certificado (.crt) e chave (.key)"])],
    ["Inter with one file only, secrets stored", form({ provider: "inter", certificatePem: "CRT" }), stored({ provider: "inter" }), false, T.interPair],
    ["Inter stored: nothing typed is fine", form({ provider: "inter" }), stored({ provider: "inter" }), false, null],
    ["Inter with the client_id input open and blank", form({ provider: "inter" }), stored({ provider: "inter" }), true, T.interMissing(["client_id"])],
    ["BB with 8 digits", { ...bb, numeroCliente: "12345678" }, null, true, T.bbAgreement],
    ["BB with 7 digits", bb, null, true, null],
    ["BB without variation", { ...bb, numeroVariacaoCarteira: "" }, null, true, T.bbBranch],
    ["BB branch 0", { ...bb, agencia: "0" }, null, true, T.bbBranch],
    ["BB switched from a stored Sicoob asks for all its keys", { ...bb, clientId: "", clientSecret: "", appKey: "" }, stored(), false, T.bbMissing(["client_id", "client_secret", "developer_application_key"])],
    ["BB protest after 2 days", { ...bb, afterDueAction: "protestar", afterDueDays: "2" }, null, true, "O protesto vai de 3 a 29 dias após o vencimento."],
    ["BB protest after 3 days", { ...bb, afterDueAction: "protestar", afterDueDays: "3" }, null, true, null],
    ["BB without account", { ...bb, numeroContaCorrente: "" }, null, true, T.accountMissing],
    ["Sicoob without beneficiary", { ...sicoob, numeroCliente: "" }, null, true, T.sicoobBeneficiary],
    ["Sicoob beneficiary 0", { ...sicoob, numeroCliente: "0" }, null, true, T.sicoobBeneficiary],
    ["Sicoob without account", { ...sicoob, numeroContaCorrente: "" }, null, true, T.accountMissing],
    ["Sicoob homologation without client_id", sicoob, null, true, null],
    ["Sicoob production without client_id", { ...sicoob, environment: "producao" }, null, true, T.sicoobProductionClientId],
    ["Sicoob production with a stored client_id", { ...sicoob, environment: "producao" }, stored(), false, null],
    ["Sicoob production with a typed client_id", { ...sicoob, environment: "producao", clientId: "x" }, null, true, null],
    ["Sicoob production, a stored Inter client_id does not count", { ...sicoob, environment: "producao" }, stored({ provider: "inter" }), true, T.sicoobProductionClientId],
  ])("%s", (_, typed, account, clientIdOpen, expected) => {
    expect(agreementProblem(typed, { stored: account, clientIdOpen })).toBe(expected);
  });
});

describe("the body of the save", () => {
  it.each<[string, AgreementForm, boolean, unknown]>([
    ["Sicoob, client_id closed, secrets never sent", { ...sicoob, clientSecret: "x", appKey: "y", numeroContratoCobranca: "77", cashAccountId: "acc-1" }, false, {
      provider: "sicoob", environment: "homologacao", numeroCliente: 123456, numeroContaCorrente: 98765, codigoModalidade: 1, numeroContratoCobranca: 77, cashAccountId: "acc-1", withPix: true,
    }],
    ["Sicoob with a typed client_id and an odd modality", { ...sicoob, clientId: "  abc ", codigoModalidade: "" }, true, {
      provider: "sicoob", environment: "homologacao", numeroCliente: 123456, numeroContaCorrente: 98765, codigoModalidade: 1, numeroContratoCobranca: null, cashAccountId: null, withPix: true, clientId: "abc",
    }],
    ["Banco do Brasil, no after-due rule", bb, true, {
      provider: "bb", environment: "homologacao", numeroCliente: 1234567, numeroContaCorrente: 12345, codigoModalidade: 1, numeroContratoCobranca: null, cashAccountId: null, withPix: true,
      clientId: "id-bb", clientSecret: "segredo", numeroCarteira: 17, numeroVariacaoCarteira: 35, agencia: 1234, nextTituloNumero: null, afterDueAction: "nao_aplicar", afterDueDays: null, appKey: "chave",
    }],
    ["Banco do Brasil protesting after 5 days, numbering from 100000", { ...bb, afterDueAction: "protestar", afterDueDays: "5", nextTituloNumero: "100000", numeroCarteira: "", clientId: "", clientSecret: "", appKey: "" }, false, {
      provider: "bb", environment: "homologacao", numeroCliente: 1234567, numeroContaCorrente: 12345, codigoModalidade: 1, numeroContratoCobranca: null, cashAccountId: null, withPix: true,
      numeroCarteira: 17, numeroVariacaoCarteira: 35, agencia: 1234, nextTituloNumero: 100000, afterDueAction: "protestar", afterDueDays: 5,
    }],
    ["Banco Inter with both files", { ...inter, numeroCliente: "999", withPix: false }, true, {
      provider: "inter", environment: "homologacao", numeroCliente: 0, numeroContaCorrente: 0, codigoModalidade: 1, numeroContratoCobranca: null, cashAccountId: null, withPix: false,
      clientId: "id-inter", clientSecret: "s", certificatePem: "CRT", privateKeyPem: "KEY",
    }],
    ["Banco Inter with one file sends none", { ...inter, privateKeyPem: "" }, true, {
      provider: "inter", environment: "homologacao", numeroCliente: 0, numeroContaCorrente: 0, codigoModalidade: 1, numeroContratoCobranca: null, cashAccountId: null, withPix: true,
      clientId: "id-inter", clientSecret: "s",
    }],
  ])("%s", (_, typed, clientIdOpen, golden) => {
    expect(agreementBody(typed, { clientIdOpen })).toStrictEqual(golden);
  });
});

describe("the working copy", () => {
  it("reads a stored agreement as texts, with the defaults where it has nothing and never a secret", () => {
    const copy = formFromAccount(stored({ provider: "bb", numeroContratoCobranca: null, numeroVariacaoCarteira: 35, afterDueAction: null, afterDueDays: null, cashAccountId: null }));
    expect(copy).toMatchObject({ provider: "bb", numeroCliente: "123", numeroContratoCobranca: "", numeroVariacaoCarteira: "35", numeroCarteira: "17", afterDueAction: "nao_aplicar", afterDueDays: "10", cashAccountId: "", clientSecret: "", appKey: "" });
    expect(formFromAccount(null)).toEqual(BILLING_ACCOUNT_DEFAULTS);
  });

  it.each([["123", 123], ["0", 0], ["", null], ["12a", null], [" 1", null], ["1.5", null]])("digitsOrNull(%j) is %j", (text, expected) => {
    expect(digitsOrNull(text)).toBe(expected);
  });
});
