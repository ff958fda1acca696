import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { MANAGER, useStub } from "./support.js";

// A staff route of each gated feature, called with ids that name nothing: with the feature on it
// answers 404 (or its own refusal), never the feature's 403.
const GATED: [feature: string, method: string, path: string, message: string][] = [
  ["quotes", "GET", "/quotes", "Orçamentos não estão habilitados nesta loja."],
  ["quotes", "POST", "/quotes/nada/convert", "Orçamentos não estão habilitados nesta loja."],
  ["service_orders", "GET", "/service-orders", "Ordens de serviço não estão habilitadas nesta loja."],
  ["service_orders", "POST", "/service-orders/nada/bill", "Ordens de serviço não estão habilitadas nesta loja."],
  ["nfce", "POST", "/sales/nada/nfce", "A emissão de NFC-e não está habilitada nesta loja."],
  ["nfce", "POST", "/sales/nada/nfce/cancel", "A emissão de NFC-e não está habilitada nesta loja."],
  ["nfce", "GET", "/sales/nada/nfce/xml", "A emissão de NFC-e não está habilitada nesta loja."],
  ["nfce", "GET", "/fiscal/nfce/gaps", "A emissão de NFC-e não está habilitada nesta loja."],
  ["nfse", "GET", "/service-invoices", "A emissão de NFS-e não está habilitada nesta loja."],
  ["nfse", "POST", "/sales/nada/nfse", "A emissão de NFS-e não está habilitada nesta loja."],
  ["inventory_xml_import", "POST", "/inventory/nfe-xml", "A entrada por XML não está habilitada nesta loja."],
];

describe("store features on the server", () => {
  const fx = useStub();
  const setFeature = (featureKey: string, enabled: boolean) => {
    const flag = fx.stub.state.stores[0]!.features!.find((candidate) => candidate.featureKey === featureKey)!;
    flag.enabled = enabled;
  };
  const send = async (method: string, path: string, body?: unknown) =>
    fx.callAs(await fx.signIn(MANAGER), path, { method, headers: { "Content-Type": "application/json" }, body: method === "GET" ? undefined : JSON.stringify(body ?? {}) });

  it("a route of a feature the store turned off is refused with the feature's message; on, it is not", async () => {
    for (const [feature, method, path, message] of GATED) {
      setFeature(feature, false);
      const off = await send(method, path);
      assert.deepEqual([off.status, ((await off.json()) as { message: string }).message], [403, message], `${feature} ${method} ${path}`);
      setFeature(feature, true);
      assert.notEqual((await send(method, path)).status, 403, `${feature} on: ${method} ${path}`);
    }
  });

  it("a sale asked to leave with its NFC-e is refused where the store issues none, and nothing is recorded", async () => {
    setFeature("nfce", false);
    const salesBefore = fx.stub.state.sales.length;
    const sale = { items: [{ productId: "prod-1", quantity: 1, unitPrice: 18.9 }], payments: [{ method: "dinheiro", amount: 18.9 }], discount: 0 };
    const refused = await send("POST", "/sales", { ...sale, emitNFCe: true });
    assert.equal(refused.status, 403);
    assert.equal(fx.stub.state.sales.length, salesBefore);
    assert.equal((await send("POST", "/sales", { ...sale, emitNFCe: false })).status, 201);
  });
});
