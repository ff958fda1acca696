// @vitest-environment jsdom
// The creation page and the product page against a scripted API: what a refusal shows, what a
// cashier without view_cost is offered, and what a failed unit save leaves on screen.
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Product, ProductItem } from "@/shared/records";
import { FORM_TEXTS, UNIT_PANEL_TEXTS } from "../form-texts";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const product: Product = {
  id: "prod-1",
  name: "Celular X",
  sku: "CEL-X",
  barcode: "",
  description: "",
  type: "product",
  trackingType: "serialized",
  price: 1500,
  cost: 1000,
  stock: 1,
  minStock: 0,
  active: true,
  category: "Celulares",
  unit: "UN",
  ncm: "85171231",
  cfop: "5102",
  cst: "00",
  origin: 0,
  csosn: "102",
  images: [],
  customProperties: [],
};
const unit: ProductItem = {
  id: "unit-1",
  productId: "prod-1",
  status: "available",
  cost: 1000,
  createdAt: "2026-03-10T12:00:00.000Z",
  attributeValues: [{ attributeId: "imei", value: "111", attribute: { id: "imei", name: "IMEI", type: "text" } }],
};

type Answer = unknown | ((init?: RequestInit) => unknown);
const answers = new Map<string, Answer>();
const calls: { path: string; init?: RequestInit }[] = [];
const apiJson = vi.fn(async (path: string, init?: RequestInit): Promise<unknown> => {
  calls.push({ path, init });
  const key = (init?.method ?? "GET") + " " + path.split("?")[0];
  if (!answers.has(key)) throw new Error("unexpected " + key);
  const answer = answers.get(key);
  const value = typeof answer === "function" ? (answer as (init?: RequestInit) => unknown)(init) : answer;
  if (value instanceof Error) throw value;
  return value;
});
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));
const push = vi.fn();
vi.mock("next/navigation", () => ({
  useRouter: () => ({ back: vi.fn(), push, replace: vi.fn() }),
  useSearchParams: () => new URLSearchParams("id=prod-1"),
}));
let viewCost = true;
vi.mock("@/shared/store-context", async (original) => ({
  ...(await original<object>()),
  usePermissions: () => ({ permissions: [], loading: false, hasPermission: () => viewCost }),
  useNfseEnabled: () => false,
  useToast: () => vi.fn(),
  usePageTitle: () => {},
}));

const { NewProductPage } = await import("./NewProductPage");
const { ProductDetailPage } = await import("./ProductDetailPage");
const { ProductUnitsPanel } = await import("./ProductUnitsPanel");
const { ApiError } = await import("@/shared/api");

beforeEach(() => {
  viewCost = true;
  answers.clear();
  calls.length = 0;
  push.mockClear();
  answers.set("GET /categories/names", ["Celulares"]);
  answers.set("GET /product-attributes/applicable", []);
  answers.set("GET /products/prod-1", product);
  answers.set("GET /inventory/movements", { data: [], total: 0 });
});
afterEach(cleanup);

const field = (label: string) => screen.getByLabelText(label, { exact: true });
const typeInto = (label: string, value: string) => fireEvent.change(field(label), { target: { value } });

describe("new product page", () => {
  it("shows why a creation failed, keeps the form, and retries the same body with the same key", async () => {
    answers.set("POST /products", new ApiError(422, "NCM inválido."));
    render(<NewProductPage />);
    await screen.findByRole("option", { name: "Celulares" });
    typeInto(FORM_TEXTS.name, "Capa");
    typeInto(FORM_TEXTS.sku, "CAPA-1");
    fireEvent.change(field(FORM_TEXTS.category), { target: { value: "Celulares" } });
    typeInto(FORM_TEXTS.cost, "5");
    typeInto(FORM_TEXTS.priceProduct, "20");
    const save = () => fireEvent.click(screen.getAllByRole("button", { name: FORM_TEXTS.saveProduct })[0]!);
    save();
    expect(await screen.findByRole("alert")).toHaveProperty("textContent", "NCM inválido.");
    expect((field(FORM_TEXTS.name) as HTMLInputElement).value).toBe("Capa");
    await waitFor(() => expect(screen.getAllByRole("button", { name: FORM_TEXTS.saveProduct })[0]!).toHaveProperty("disabled", false));
    save();
    await waitFor(() => expect(calls.filter((call) => call.path === "/products")).toHaveLength(2));
    const keys = calls.filter((call) => call.path === "/products").map((call) => (call.init?.headers as Record<string, string>)["Idempotency-Key"]);
    expect(keys[0]).toBeTruthy();
    expect(keys[1]).toBe(keys[0]);
    expect(push).not.toHaveBeenCalled();
  });

  it("asks no cost of a user without view_cost and sends none", async () => {
    viewCost = false;
    answers.set("POST /products", { ...product, id: "prod-new" });
    render(<NewProductPage />);
    await screen.findByRole("option", { name: "Celulares" });
    expect(screen.queryByLabelText(FORM_TEXTS.cost)).toBeNull();
    typeInto(FORM_TEXTS.name, "Capa");
    typeInto(FORM_TEXTS.sku, "CAPA-1");
    fireEvent.change(field(FORM_TEXTS.category), { target: { value: "Celulares" } });
    typeInto(FORM_TEXTS.priceProduct, "20");
    fireEvent.click(screen.getAllByRole("button", { name: FORM_TEXTS.saveProduct })[0]!);
    await waitFor(() => expect(push).toHaveBeenCalledWith("/products"));
    const body = JSON.parse(String(calls.find((call) => call.path === "/products")!.init!.body)) as Record<string, unknown>;
    expect(body).not.toHaveProperty("cost");
    expect(body).toMatchObject({ name: "Capa", price: 20, stock: 0, minStock: 5 });
  });
});

describe("new product page: the barcode bar and yes/no properties", () => {
  it("Enter from a barcode scanner in the barcode bar reads the code and submits nothing", async () => {
    render(<NewProductPage />);
    await screen.findByRole("option", { name: "Celulares" });
    let submits = 0;
    document.getElementById("new-product-form")!.addEventListener("submit", () => (submits += 1));
    await userEvent.type(screen.getByRole("textbox", { name: FORM_TEXTS.barcode }), "7891234567895{Enter}");
    expect(submits).toBe(0);
    expect(screen.getByRole("textbox", { name: FORM_TEXTS.barcode })).toHaveProperty("value", "7891234567895");
    expect(screen.queryByText(FORM_TEXTS.nameRequired)).toBeNull();
  });

  it("saves a required yes/no property left unticked as no", async () => {
    answers.set("GET /product-attributes/applicable", [{ id: "attr-imported", name: "Importado", type: "boolean", scope: "global", required: true }]);
    answers.set("POST /products", { ...product, id: "prod-new" });
    render(<NewProductPage />);
    await screen.findByRole("option", { name: "Celulares" });
    typeInto(FORM_TEXTS.name, "Capa");
    typeInto(FORM_TEXTS.sku, "CAPA-1");
    fireEvent.change(field(FORM_TEXTS.category), { target: { value: "Celulares" } });
    await screen.findByText("Importado");
    typeInto(FORM_TEXTS.cost, "5");
    typeInto(FORM_TEXTS.priceProduct, "20");
    fireEvent.click(screen.getAllByRole("button", { name: FORM_TEXTS.saveProduct })[0]!);
    await waitFor(() => expect(push).toHaveBeenCalledWith("/products"));
    const body = JSON.parse(String(calls.find((call) => call.path === "/products")!.init!.body)) as Record<string, unknown>;
    expect(body.customProperties).toEqual([{ attributeId: "attr-imported", value: "false" }]);
  });
});

describe("product page", () => {
  it("shows a cashier without view_cost neither the cost field nor the margin", async () => {
    viewCost = false;
    render(<ProductDetailPage />);
    await screen.findByRole("heading", { name: "Celular X" });
    expect(screen.getByRole("tab", { name: FORM_TEXTS.tabUnits })).toBeTruthy();
    expect(screen.queryByLabelText(FORM_TEXTS.cost)).toBeNull();
    expect(screen.queryByText(FORM_TEXTS.marginLabel)).toBeNull();
  });

  // A save before the category's properties arrive must not send an empty list: the server would
  // replace the stored values with it.
  it.each<[string, () => unknown, boolean]>([
    ["still loading", () => new Promise(() => {}), false],
    ["failed", () => new ApiError(503, "Fora do ar."), false],
    ["arrived", () => [{ id: "attr-color", name: "Cor", type: "text", scope: "global", required: false }], true],
  ])("saving while the properties are %s", async (_state, applicable, sent) => {
    const stored = { ...product, trackingType: "aggregate" as const, customProperties: [{ attributeId: "attr-color", value: "Azul" }] };
    answers.set("GET /products/prod-1", stored);
    answers.set("GET /product-attributes/applicable", applicable);
    answers.set("PATCH /products/prod-1", stored);
    render(<ProductDetailPage />);
    await screen.findByRole("heading", { name: "Celular X" });
    await waitFor(() => expect(calls.some((call) => call.path.startsWith("/product-attributes/applicable"))).toBe(true));
    if (sent) await screen.findByLabelText("Cor");
    fireEvent.click(screen.getAllByRole("button", { name: FORM_TEXTS.saveChanges }).at(-1)!);
    await waitFor(() => expect(calls.some((call) => call.init?.method === "PATCH")).toBe(true));
    const body = JSON.parse(String(calls.find((call) => call.init?.method === "PATCH")!.init!.body));
    expect("customProperties" in body).toBe(sent);
    if (sent) expect(body.customProperties).toEqual([{ attributeId: "attr-color", value: "Azul" }]);
  });

  // A cleared field is no value: a price or cost is asked for again, a stock figure is left as stored.
  it.each<[string, string, string | null, Record<string, unknown> | null]>([
    ["the sale price", FORM_TEXTS.priceProduct, FORM_TEXTS.priceRequired, null],
    ["the cost", FORM_TEXTS.cost, FORM_TEXTS.costRequired, null],
    ["the current stock", FORM_TEXTS.currentStock, null, { price: 1500, cost: 1000 }],
  ])("clearing %s saves no zero", async (_name, label, message, sent) => {
    const stored = { ...product, trackingType: "aggregate" as const, stock: 37 };
    answers.set("GET /products/prod-1", stored);
    answers.set("PATCH /products/prod-1", stored);
    render(<ProductDetailPage />);
    await screen.findByRole("heading", { name: "Celular X" });
    await userEvent.clear(screen.getByLabelText(label));
    fireEvent.click(screen.getAllByRole("button", { name: FORM_TEXTS.saveChanges }).at(-1)!);
    if (message !== null) {
      expect(await screen.findByText(message)).toBeTruthy();
      expect(calls.some((call) => call.init?.method === "PATCH")).toBe(false);
      return;
    }
    await waitFor(() => expect(calls.some((call) => call.init?.method === "PATCH")).toBe(true));
    const body = JSON.parse(String(calls.find((call) => call.init?.method === "PATCH")!.init!.body)) as Record<string, unknown>;
    expect(body).toMatchObject(sent!);
    expect(body).not.toHaveProperty("stock");
  });

  // A "Número" property keeps the text as typed once the one reader takes it; one it refuses stops the save.
  it.each<[string, string | null]>([
    ["3,250", "3,250"],
    ["0,5", "0,5"],
    ["1.234,56", "1.234,56"],
    ["3,2,5", null],
    ["-1", null],
  ])("a number property typed %j", async (typed, sent) => {
    const stored = { ...product, trackingType: "aggregate" as const };
    answers.set("GET /products/prod-1", stored);
    answers.set("GET /product-attributes/applicable", [{ id: "attr-weight", name: "Peso", type: "number", scope: "global", required: false }]);
    answers.set("PATCH /products/prod-1", stored);
    render(<ProductDetailPage />);
    await screen.findByRole("heading", { name: "Celular X" });
    const weight = await screen.findByLabelText("Peso");
    expect(weight).toHaveProperty("type", "text");
    await userEvent.type(weight, typed);
    fireEvent.click(screen.getAllByRole("button", { name: FORM_TEXTS.saveChanges }).at(-1)!);
    if (sent === null) {
      await waitFor(() => expect(screen.getAllByText(/^Peso: /)).toHaveLength(1));
      expect(calls.some((call) => call.init?.method === "PATCH")).toBe(false);
      return;
    }
    await waitFor(() => expect(calls.some((call) => call.init?.method === "PATCH")).toBe(true));
    const body = JSON.parse(String(calls.find((call) => call.init?.method === "PATCH")!.init!.body)) as Record<string, unknown>;
    expect(body.customProperties).toEqual([{ attributeId: "attr-weight", value: sent }]);
  });

  it("a unit's number property refused by the reader is not sent", async () => {
    answers.set("GET /products/prod-1/items", { data: [{ ...unit, attributeValues: [{ attributeId: "weight", value: "", attribute: { id: "weight", name: "Peso", type: "number" } }] }], total: 1 });
    render(<ProductUnitsPanel product={product} />);
    fireEvent.click(await screen.findByRole("button", { name: UNIT_PANEL_TEXTS.edit }));
    await userEvent.type(screen.getByLabelText("Peso"), "3,2,5");
    expect(screen.getByRole("button", { name: UNIT_PANEL_TEXTS.save })).toHaveProperty("disabled", true);
    await userEvent.clear(screen.getByLabelText("Peso"));
    await userEvent.type(screen.getByLabelText("Peso"), "3,250");
    answers.set("PATCH /products/prod-1/items/unit-1", {});
    fireEvent.click(screen.getByRole("button", { name: UNIT_PANEL_TEXTS.save }));
    await waitFor(() => expect(calls.some((call) => call.init?.method === "PATCH")).toBe(true));
    expect(JSON.parse(String(calls.find((call) => call.init?.method === "PATCH")!.init!.body))).toEqual({ attributeValues: [{ attributeId: "weight", value: "3,250" }] });
  });

  it("a failed unit save stays in edit mode and says why", async () => {
    answers.set("GET /products/prod-1/items", { data: [unit], total: 1 });
    answers.set("PATCH /products/prod-1/items/unit-1", new ApiError(409, "Uma unidade vendida não pode ser alterada."));
    render(<ProductUnitsPanel product={product} />);
    fireEvent.click(await screen.findByRole("button", { name: UNIT_PANEL_TEXTS.edit }));
    fireEvent.change(screen.getByLabelText("IMEI"), { target: { value: "222" } });
    fireEvent.click(screen.getByRole("button", { name: UNIT_PANEL_TEXTS.save }));
    expect(await screen.findByRole("alert")).toHaveProperty("textContent", "Uma unidade vendida não pode ser alterada.");
    expect((screen.getByLabelText("IMEI") as HTMLInputElement).value).toBe("222");
    const sent = calls.find((call) => call.init?.method === "PATCH")!;
    expect(JSON.parse(String(sent.init!.body))).toEqual({ attributeValues: [{ attributeId: "imei", value: "222" }] });
  });
});
