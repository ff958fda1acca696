import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { ROLE_REFUSED_MESSAGE } from "../src/guards.js";
import { isSimplesRate } from "../src/routes/company-rules.js";
import { CASHIER, MANAGER, useStub } from "./support.js";

const fx = useStub();

const patch = (body: unknown): RequestInit => ({ method: "PATCH", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });

function certificateForm(content: unknown, password: string, name = "empresa.pfx"): RequestInit {
  const form = new FormData();
  form.append("file", new Blob([typeof content === "string" ? content : JSON.stringify(content)]), name);
  form.append("password", password);
  return { method: "POST", body: form };
}

const DEMO_CERTIFICATE = { subject: "LOJA DEMO COMERCIO LTDA:11222333000181", cnpj: "11222333000181", expiry: "2027-06-30", password: "segredo" };

async function messageOf(answer: Response): Promise<string> {
  return ((await answer.json()) as { message: string }).message;
}

describe("company settings changes", () => {
  it("a cashier is refused, in Portuguese, every change of company data, certificate and permissions", async () => {
    const cashier = await fx.signIn(CASHIER);
    const permission = fx.stub.state.stores[0]!.permissions[0]!;
    const permissionId = permission.id;
    const permissionWas = permission.enabled;
    const attempts: [string, string, RequestInit][] = [
      ["company data", "/settings/company", patch({ tradeName: "Outra" })],
      ["certificate upload", "/settings/company/certificate", certificateForm(DEMO_CERTIFICATE, "segredo")],
      ["certificate removal", "/settings/company/certificate", { method: "DELETE" }],
      ["permission", `/settings/permissions/${permissionId}`, patch({ enabled: true })],
      ["seller", "/users/user-cashier/seller", patch({ isSeller: true, commissionPercent: 5, maxDiscountPercent: null })],
    ];
    for (const [what, path, init] of attempts) {
      const answer = await fx.callAs(cashier, path, init);
      assert.equal(answer.status, 403, what);
      assert.equal(await messageOf(answer), ROLE_REFUSED_MESSAGE, what);
    }
    const company = fx.stub.state.stores[0]!.company!;
    assert.equal(company.tradeName, "Loja Demo Utilidades");
    assert.equal(company.certificateStatus, "missing");
    assert.equal(permission.enabled, permissionWas);
  });

  it("a change that breaks a field's limit is refused with that field's message and saves nothing", async () => {
    const manager = await fx.signIn(MANAGER);
    const cases: [Record<string, unknown>, string][] = [
      [{ name: "  " }, "Informe a razão social."],
      [{ shortName: "x".repeat(41) }, "Nome curto: no máximo 40 caracteres."],
      [{ shortName: "Loja\tDemo" }, "Nome curto: não use quebras de linha nem caracteres de controle."],
      [{ cnpj: "11.222.333/0001-81" }, "CNPJ deve ter 14 caracteres, letras só nos doze primeiros."],
      [{ cnpj: "12ABC34501DEAB" }, "CNPJ deve ter 14 caracteres, letras só nos doze primeiros."],
      [{ email: "loja@" }, "Email inválido."],
      [{ phone: "(11) 3333-4444" }, "Telefone: só dígitos."],
      [{ crt: 5 }, "CRT deve ser de 1 a 4."],
      [{ ibgeCityCode: "355030" }, "Código IBGE tem 7 dígitos."],
      [{ nfceSeries: 1000 }, "Série da NFC-e de 1 a 999."],
      [{ nfseSeries: "123456" }, "Série da NFS-e de 1 a 5 dígitos."],
      [{ taxRate: 100 }, "Alíquota do Simples de 0 a 99,99%."],
      [{ taxRate: 6.555 }, "Alíquota do Simples de 0 a 99,99%."],
      [{ nfseMunicipalServiceCode: "0293" }, "Código da Prefeitura tem 5 dígitos."],
      [{ quoteValidityDays: 0 }, "Validade do orçamento de 1 a 365 dias."],
      [{ primaryColor: "azul" }, "Cor inválida: use # e seis dígitos hexadecimais."],
      [{ receiptPaper: "bobina40" }, "Papel do comprovante inválido."],
      [{ assetConfig: { preset: "oficina" } }, "Configuração de atendimento inválida."],
      [{ tradeName: "Nova", requireOpenCashRegister: "sim" }, "Valor inválido para caixa aberto."],
      [{ favouriteColour: "azul" }, "Campo desconhecido: favouriteColour."],
      [{ defaultLatePenaltyPercent: 0.333 }, "Multa de 0 a 100%, com no máximo duas casas decimais."],
      [{ defaultMonthlyInterestPercent: 100.5 }, "Juros ao mês de 0 a 100%, com no máximo duas casas decimais."],
    ];
    for (const [body, message] of cases) {
      const answer = await fx.callAs(manager, "/settings/company", patch(body));
      assert.equal(answer.status, 422, JSON.stringify(body));
      assert.equal(await messageOf(answer), message, JSON.stringify(body));
    }
    assert.equal(fx.stub.state.stores[0]!.company!.tradeName, "Loja Demo Utilidades");
  });

  it("every Simples rate from 0,00 to 99,99 with at most two decimals is a rate, as the form sends it", () => {
    const refused: string[] = [];
    for (let hundredths = 0; hundredths <= 9999; hundredths++) {
      const typed = `${Math.floor(hundredths / 100)},${String(hundredths % 100).padStart(2, "0")}`;
      // The form reads the comma as a point and sends the number.
      if (!isSimplesRate(Number(typed.replace(",", ".")))) refused.push(typed);
    }
    assert.deepEqual(refused, []);
    for (const value of [100, 99.999, 6.555, -1, 0.001, 1e-7, Number.NaN, "6.5"]) assert.equal(isSimplesRate(value), false, String(value));
  });

  it("the Simples rates that floating point got wrong are saved over HTTP", async () => {
    const manager = await fx.signIn(MANAGER);
    for (const taxRate of [2.3, 1.1, 0.07, 99.99, 0]) {
      const answer = await fx.callAs(manager, "/settings/company", patch({ taxRate }));
      assert.equal(answer.status, 200, String(taxRate));
      assert.equal(((await answer.json()) as { taxRate: number }).taxRate, taxRate);
    }
  });

  it("a Pix key is saved only when it is one: CPF or CNPJ with their check digits, e-mail, +55 phone or random key", async () => {
    const manager = await fx.signIn(MANAGER);
    const cases: [string, boolean][] = [
      ["123e4567-E89B-12d3-a456-426614174000", true],
      ["123e4567-e89b-12d3-a456-42661417400", false],
      ["loja@exemplo.com.br", true],
      [`${"a".repeat(65)}@exemplo.com`, true],
      [`${"a".repeat(66)}@exemplo.com`, false],
      ["loja@exemplo", false],
      ["+55 11 91234-5678", true],
      ["5511912345678", true],
      ["+1 555 0100", false],
      ["529.982.247-25", true],
      ["52998224726", false],
      ["111.111.111-11", false],
      ["11.222.333/0001-81", true],
      ["11222333000182", false],
      ["12ABC34501DE35", true],
      ["chave qualquer", false],
    ];
    for (const [pixKey, accepted] of cases) {
      const answer = await fx.callAs(manager, "/settings/company", patch({ pixKey }));
      assert.equal(answer.status, accepted ? 200 : 422, pixKey);
      const body = (await answer.json()) as { pixKey?: string; message?: string };
      if (accepted) assert.equal(body.pixKey, pixKey);
      else assert.equal(body.message, "Use CPF, CNPJ, e-mail, telefone com +55 ou a chave aleatória", pixKey);
    }
  });

  it("a key named like the object's machinery is an unknown field, not a server failure", async () => {
    const manager = await fx.signIn(MANAGER);
    for (const field of ["constructor", "__proto__", "toString", "hasOwnProperty", "valueOf"]) {
      const body = `{"${field}": "x"}`;
      const answer = await fx.callAs(manager, "/settings/company", { method: "PATCH", headers: { "Content-Type": "application/json" }, body });
      assert.equal(answer.status, 422, field);
      assert.equal(await messageOf(answer), `Campo desconhecido: ${field}.`);
    }
    const issuer = { legalName: "Filial", cnpj: "11444777000161", uf: "constructor", crt: 1 };
    const answer = await fx.callAs(manager, "/fiscal/issuers", { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(issuer) });
    assert.equal(answer.status, 422);
    assert.equal(await messageOf(answer), "UF inválida.");
  });

  it("a CNPJ with letters in its first twelve positions is saved as sent", async () => {
    const manager = await fx.signIn(MANAGER);
    const answer = await fx.callAs(manager, "/settings/company", patch({ cnpj: "12ABC34501DE35" }));
    assert.equal(answer.status, 200);
    assert.equal(((await answer.json()) as { cnpj: string }).cnpj, "12ABC34501DE35");
  });

  it("a valid change answers the whole record; the address merges and a blank short name becomes null", async () => {
    const manager = await fx.signIn(MANAGER);
    const answer = await fx.callAs(manager, "/settings/company", patch({ shortName: "  ", taxRate: 6.5, address: { number: "200" }, nfceNumber: 77 }));
    assert.equal(answer.status, 200);
    const company = (await answer.json()) as Record<string, unknown> & { address: Record<string, string> };
    // nfceNumber is read only: the next number after the seeded notes, not the 77 sent.
    assert.deepEqual([company.shortName, company.taxRate, company.nfceNumber], [null, 6.5, 105]);
    assert.deepEqual(company.address, { street: "Rua das Flores", number: "200", complement: "", neighborhood: "Centro", city: "São Paulo", state: "SP", zipCode: "01001000" });
    for (const field of ["certificateStatus", "logoUrl", "assetConfig", "receiptPaper", "defaultLatePenaltyPercent", "blingIssuerUnits"]) assert.ok(field in company, field);
  });

  it("the logo comes from a confirmed company upload of the store, and null removes it", async () => {
    const manager = await fx.signIn(MANAGER);
    const files = fx.stub.state.catalogue.files;
    files.push({ id: "file-logo", storeId: "store-1", mimeType: "image/png", originalName: "logo.png", sizeBytes: 3, category: "company", uploadToken: "t", status: "confirmed", bytes: Buffer.from("png") });
    files.push({ id: "file-pending", storeId: "store-1", mimeType: "image/png", originalName: "logo.png", sizeBytes: 3, category: "company", uploadToken: "u", status: "pending", bytes: null });
    assert.equal((await fx.callAs(manager, "/settings/company", patch({ logoFileId: "file-pending" }))).status, 422);
    const set = (await (await fx.callAs(manager, "/settings/company", patch({ logoFileId: "file-logo" }))).json()) as Record<string, unknown>;
    assert.match(String(set.logoUrl), /\/files\/file-logo\/content$/);
    assert.ok(!("logoFileId" in set));
    const removed = (await (await fx.callAs(manager, "/settings/company", patch({ logoFileId: null }))).json()) as Record<string, unknown>;
    assert.equal(removed.logoUrl, null);
  });

  it("the certificate: unreadable, without password, wrong password and another CNPJ are refused; a good one is installed and removed", async () => {
    const manager = await fx.signIn(MANAGER);
    fx.stub.state.fiscal.fixedNow = Date.parse("2027-06-20T15:00:00Z");
    const refusals: [RequestInit, string][] = [
      [certificateForm(DEMO_CERTIFICATE, "segredo", "empresa.txt"), "Envie o arquivo do certificado (.pfx ou .p12)."],
      [certificateForm(DEMO_CERTIFICATE, ""), "Informe a senha do certificado."],
      [certificateForm("\u0030\u0082binário", "segredo"), "Não foi possível ler o certificado. Confira o arquivo."],
      [certificateForm(DEMO_CERTIFICATE, "errada"), "Senha do certificado incorreta."],
      [certificateForm({ ...DEMO_CERTIFICATE, cnpj: "11444777000161" }, "segredo"), "O CNPJ do certificado é diferente do CNPJ da empresa."],
    ];
    for (const [init, message] of refusals) {
      const answer = await fx.callAs(manager, "/settings/company/certificate", init);
      assert.equal(answer.status, 422, message);
      assert.equal(await messageOf(answer), message);
    }
    const installed = (await (await fx.callAs(manager, "/settings/company/certificate", certificateForm(DEMO_CERTIFICATE, "segredo", "EMPRESA.P12"))).json()) as Record<string, unknown>;
    assert.deepEqual(
      [installed.certificateStatus, installed.certificateCnpj, installed.certificateExpiry, installed.certificateDaysLeft, installed.certificateSubject],
      ["valid", "11222333000181", "2027-06-30", 10, DEMO_CERTIFICATE.subject],
    );
    const removed = (await (await fx.callAs(manager, "/settings/company/certificate", { method: "DELETE" })).json()) as Record<string, unknown>;
    assert.deepEqual([removed.certificateStatus, removed.certificateExpiry, removed.certificateDaysLeft], ["missing", null, null]);
  });

  it("seller percentages outside 0 to 100 are refused with their own message", async () => {
    const manager = await fx.signIn(MANAGER);
    const cases: [Record<string, unknown>, string][] = [
      [{ commissionPercent: 5, maxDiscountPercent: null }, "Informe se o usuário é vendedor."],
      [{ isSeller: true, commissionPercent: 100.01, maxDiscountPercent: null }, "A comissão deve ficar entre 0 e 100%."],
      [{ isSeller: true, commissionPercent: 5, maxDiscountPercent: -1 }, "O limite de desconto deve ficar entre 0 e 100%."],
    ];
    for (const [body, message] of cases) {
      const answer = await fx.callAs(manager, "/users/user-cashier/seller", patch(body));
      assert.equal(answer.status, 422);
      assert.equal(await messageOf(answer), message);
    }
  });
});
