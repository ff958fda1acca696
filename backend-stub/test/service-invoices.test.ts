import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { ADMIN, useStub } from "./support.js";

interface Invoice {
  id: string;
  status: string;
  provider: string;
  nfseNumber: string | null;
  nfseKey: string | null;
  verificationCode: string | null;
  competence: string;
  cancelledAt: string | null;
}

describe("service invoices of a sale", () => {
  const fx = useStub();
  type Answer = Invoice & { message: string; ok: boolean; description: string };
  const call = async (session: LoginResponse, path: string, body?: unknown) => {
    const res = await fx.callAs(session, path, body === undefined ? {} : { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });
    const type = res.headers.get("content-type") ?? "";
    const raw = await res.text();
    return { status: res.status, type, raw, body: (type.includes("json") ? JSON.parse(raw) : {}) as Answer };
  };
  const withService = async (session: LoginResponse) => {
    const res = await call(session, "/sales", {
      items: [{ productId: "prod-6", quantity: 1, unitPrice: 8 }, { productId: "prod-1", quantity: 1, unitPrice: 18.9 }],
      payments: [{ method: "pix", amount: 26.9 }],
      discount: 0,
      emitNFCe: false,
    });
    assert.equal(res.status, 201);
    return (res.body as unknown as { sale: { id: string } }).sale.id;
  };
  const useProvider = (provider: "sao_paulo" | "nacional") => {
    fx.stub.state.stores.find((store) => store.id === fx.stub.state.sales[0]!.storeId)!.company!.nfseProvider = provider;
  };

  it("previews, refuses a goods-only sale and a future competence, emits once and refuses a second open invoice", async () => {
    const admin = await fx.signIn(ADMIN);
    fx.stub.control.sales.setNow("2026-03-11T01:30:00Z"); // 22:30 of the 10th in São Paulo
    const saleId = await withService(admin);
    const preview = await call(admin, `/sales/${saleId}/nfse/preview`);
    assert.deepEqual([preview.status, preview.body.description, preview.body.competence, preview.body.provider], [200, "Entrega em domicílio", "2026-03-10", "nacional"]);

    const goodsOnly = await call(admin, "/sales/sale-1002/nfse", { description: "x", issWithheld: false, competence: "2025-06-02" });
    assert.equal(goodsOnly.status, 422);
    assert.match(goodsOnly.body.message, /linha de servi/);

    const future = await call(admin, `/sales/${saleId}/nfse`, { description: "Entrega", issWithheld: false, competence: "2026-03-11" });
    assert.deepEqual([future.status, future.body.message], [422, "A competência não pode ser uma data futura."]);

    const emitted = await call(admin, `/sales/${saleId}/nfse`, { description: "Entrega", issWithheld: true, competence: "2026-03-10" });
    assert.equal(emitted.status, 201);
    assert.equal(emitted.body.status, "autorizada");
    assert.ok(emitted.body.nfseKey);
    const again = await call(admin, `/sales/${saleId}/nfse`, { description: "Entrega", issWithheld: false, competence: "2026-03-10" });
    assert.deepEqual([again.status, again.body.message], [409, "Já existe nota aberta para esta venda"]);
    const listed = (await call(admin, `/service-invoices?saleId=${saleId}`)).body as unknown as Invoice[];
    assert.deepEqual(listed.map((invoice) => invoice.id), [emitted.body.id]);
  });

  it("cancels with a reason of 15 to 255 characters; São Paulo takes only code 1, the national system 1, 2 or 9", async () => {
    const admin = await fx.signIn(ADMIN);
    for (const [provider, refusedCode, takenCode] of [["sao_paulo", 2, 1], ["nacional", 3, 9]] as const) {
      useProvider(provider);
      const saleId = await withService(admin);
      const invoice = (await call(admin, `/sales/${saleId}/nfse`, { description: "Entrega", issWithheld: false, competence: "2025-01-02" })).body;
      assert.equal(Boolean(invoice.verificationCode), provider === "sao_paulo", provider);
      const path = `/service-invoices/${invoice.id}/cancel`;
      assert.equal((await call(admin, path, { reason: "serviço não fe", code: takenCode })).status, 422, provider);
      assert.equal((await call(admin, path, { reason: "serviço não feito", code: refusedCode })).status, 422, provider);
      const cancelled = await call(admin, path, { reason: "serviço não feito", code: takenCode });
      assert.deepEqual([cancelled.status, cancelled.body.status], [200, "cancelada"], provider);
      assert.equal((await call(admin, path, { reason: "serviço não feito", code: takenCode })).status, 409, provider);
      // A cancelled invoice leaves room for a new one.
      assert.equal((await call(admin, `/sales/${saleId}/nfse`, { description: "Entrega", issWithheld: false, competence: "2025-01-02" })).status, 201, provider);
    }
  });

  it("hands out the XML and the PDF; the national PDF can be refused with 422; the city validates a RPS", async () => {
    const admin = await fx.signIn(ADMIN);
    const saleId = await withService(admin);
    const invoice = (await call(admin, `/sales/${saleId}/nfse`, { description: "Entrega", issWithheld: false, competence: "2025-01-02" })).body;
    const xml = await call(admin, `/service-invoices/${invoice.id}/xml`);
    assert.ok(xml.type.startsWith("application/xml") && xml.raw.includes("<dCompet>2025-01-02</dCompet>"));
    assert.equal((await call(admin, `/service-invoices/${invoice.id}/danfse`)).type, "application/pdf");
    fx.stub.control.sales.setNfsePdfRefused(true);
    assert.equal((await call(admin, `/service-invoices/${invoice.id}/danfse`)).status, 422);
    assert.equal((await call(admin, `/sales/${saleId}/nfse/validate`, { description: "Entrega", issWithheld: false })).status, 422);
    useProvider("sao_paulo");
    const validated = await call(admin, `/sales/${saleId}/nfse/validate`, { description: "", issWithheld: false });
    assert.deepEqual([validated.status, validated.body.ok], [200, false]);
  });
});
