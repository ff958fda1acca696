// The product list's filters and paging, and the categories and custom-properties resources:
// who may change them, and what the server refuses.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { ROLE_REFUSED_MESSAGE } from "../src/guards.js";
import { CATEGORY_NOT_FOUND_MESSAGE, DUPLICATE_CATEGORY_MESSAGE, CATEGORY_NAME_REQUIRED_MESSAGE } from "../src/routes/categories.js";
import {
  ATTRIBUTE_CATEGORY_REQUIRED_MESSAGE,
  ATTRIBUTE_NOT_FOUND_MESSAGE,
  ATTRIBUTE_TYPE_MESSAGE,
  ATTRIBUTE_CAPTURE_POINT_MESSAGE,
} from "../src/routes/product-attributes.js";
import { ADMIN, CASHIER, MANAGER, useStub } from "./support.js";

const jsonInit = (method: string, body?: unknown): RequestInit => ({
  method,
  headers: { "Content-Type": "application/json" },
  body: body === undefined ? undefined : JSON.stringify(body),
});

interface Page<Row> {
  data: Row[];
  total: number;
}

describe("product list", () => {
  const fx = useStub();

  it("combines category, type, active and low stock, and pages the matches", async () => {
    const admin = await fx.signIn(ADMIN);
    const cases: Array<[query: string, ids: string[], total: number]> = [
      ["category=Mercearia", ["prod-1", "prod-2", "prod-5"], 3],
      ["category=Mercearia&active=true", ["prod-1", "prod-2"], 2],
      ["category=Mercearia&active=false", ["prod-5"], 1],
      ["category=Mercearia&lowStock=true&active=true", ["prod-2"], 1],
      ["category=Serviços&type=service", ["prod-6"], 1],
      ["category=Serviços&type=product", [], 0],
      ["category=Frios&search=queijo", ["prod-3"], 1],
      ["category=mercearia", [], 0],
      ["active=true&perPage=2&page=2", ["prod-3", "prod-4"], 5],
      ["active=true&perPage=2&page=4", [], 5],
    ];
    for (const [query, ids, total] of cases) {
      const page = (await (await fx.callAs(admin, `/products?${encodeURI(query)}`)).json()) as Page<{ id: string; category: string }>;
      assert.deepEqual({ ids: page.data.map((product) => product.id), total: page.total }, { ids, total }, query);
    }
  });

  it("answers every field of the record and the category by name", async () => {
    const admin = await fx.signIn(ADMIN);
    const page = (await (await fx.callAs(admin, "/products?search=CAF-500")).json()) as Page<Record<string, unknown>>;
    const product = page.data[0]!;
    assert.equal(product.category, "Mercearia");
    for (const field of ["id", "name", "sku", "barcode", "description", "type", "trackingType", "price", "cost", "stock", "minStock", "active", "category", "unit", "ncm", "images", "customProperties"]) {
      assert.ok(field in product, field);
    }
  });
});

describe("categories", () => {
  const fx = useStub();

  it("a cashier may read them but neither create, rename nor delete one", async () => {
    const cashier = await fx.signIn(CASHIER);
    const list = (await (await fx.callAs(cashier, "/categories?search=merc")).json()) as Page<{ name: string }>;
    assert.deepEqual(list.data.map((category) => category.name), ["Mercearia"]);
    for (const [path, init] of [
      ["/categories", jsonInit("POST", { name: "Padaria", description: "" })],
      ["/categories/cat-1", jsonInit("PATCH", { name: "Refrigerantes", description: "" })],
      ["/categories/cat-1", jsonInit("DELETE")],
    ] as const) {
      const res = await fx.callAs(cashier, path, init);
      assert.deepEqual({ status: res.status, body: await res.json() }, { status: 403, body: { message: ROLE_REFUSED_MESSAGE } }, `${init.method} ${path}`);
    }
    assert.deepEqual(fx.stub.state.catalogue.categories.map((category) => category.name), ["Bebidas", "Mercearia", "Serviços", "Frios", "Utilidades"]);
  });

  it("lists every category the demo's own products carry", async () => {
    const cashier = await fx.signIn(CASHIER);
    const names = (await (await fx.callAs(cashier, "/categories/names")).json()) as string[];
    const carried = [...new Set(fx.stub.state.products.map((product) => product.category))];
    assert.deepEqual(carried.filter((category) => !names.includes(category)), []);
  });

  it("refuses a blank name, a repeated name (in any case) and an unknown id", async () => {
    const manager = await fx.signIn(MANAGER);
    const cases: Array<[path: string, init: RequestInit, status: number, message: string]> = [
      ["/categories", jsonInit("POST", { name: "  ", description: "" }), 400, CATEGORY_NAME_REQUIRED_MESSAGE],
      ["/categories", jsonInit("POST", { name: "bebidas", description: "" }), 409, DUPLICATE_CATEGORY_MESSAGE],
      ["/categories/cat-2", jsonInit("PATCH", { name: "BEBIDAS", description: "" }), 409, DUPLICATE_CATEGORY_MESSAGE],
      ["/categories/cat-404", jsonInit("PATCH", { name: "Outra", description: "" }), 404, CATEGORY_NOT_FOUND_MESSAGE],
      ["/categories/cat-404", jsonInit("DELETE"), 404, CATEGORY_NOT_FOUND_MESSAGE],
    ];
    for (const [path, init, status, message] of cases) {
      const res = await fx.callAs(manager, path, init);
      assert.deepEqual({ status: res.status, body: await res.json() }, { status, body: { message } }, `${init.method} ${path}`);
    }
  });

  it("a manager creates, renames and deletes one; its products keep the category text", async () => {
    const manager = await fx.signIn(MANAGER);
    const created = await fx.callAs(manager, "/categories", jsonInit("POST", { name: "Padaria", description: "Pães e bolos" }));
    assert.equal(created.status, 201);
    const category = (await created.json()) as Record<string, unknown>;
    assert.deepEqual(Object.keys(category).sort(), ["createdAt", "description", "id", "name"]);
    const renamed = (await (await fx.callAs(manager, `/categories/${category.id}`, jsonInit("PATCH", { name: "Padaria e Confeitaria", description: "" }))).json()) as Record<string, unknown>;
    assert.deepEqual({ name: renamed.name, description: renamed.description }, { name: "Padaria e Confeitaria", description: "" });
    assert.equal((await fx.callAs(manager, "/categories/cat-2", jsonInit("DELETE"))).status, 204);
    const names = (await (await fx.callAs(manager, "/categories/names")).json()) as string[];
    assert.deepEqual(names, ["Bebidas", "Serviços", "Frios", "Utilidades", "Padaria e Confeitaria"]);
    const product = (await (await fx.callAs(manager, "/products/prod-1")).json()) as { category: string };
    assert.equal(product.category, "Mercearia");
  });
});

describe("custom properties", () => {
  const fx = useStub();

  it("a cashier may read them but neither define, change nor remove one", async () => {
    const cashier = await fx.signIn(CASHIER);
    const list = (await (await fx.callAs(cashier, "/product-attributes?scope=category")).json()) as Page<{ name: string }>;
    assert.deepEqual(list.data.map((attribute) => attribute.name), ["Gelado"]);
    for (const [path, init] of [
      ["/product-attributes", jsonInit("POST", { name: "Cor", type: "text", scope: "global", required: false, capturePoint: "PRODUCT_DEFINITION" })],
      ["/product-attributes/attr-1", jsonInit("PATCH", { name: "Origem" })],
      ["/product-attributes/attr-1", jsonInit("DELETE")],
    ] as const) {
      const res = await fx.callAs(cashier, path, init);
      assert.deepEqual({ status: res.status, body: await res.json() }, { status: 403, body: { message: ROLE_REFUSED_MESSAGE } }, `${init.method} ${path}`);
    }
    assert.equal(fx.stub.state.catalogue.attributes.length, 3);
  });

  it("refuses a category scope without a category, unknown values and an unknown id, changing nothing", async () => {
    const admin = await fx.signIn(ADMIN);
    const valid = { name: "Voltagem", type: "text", scope: "global", required: false, capturePoint: "PRODUCT_DEFINITION" };
    const cases: Array<[path: string, init: RequestInit, status: number, message: string]> = [
      ["/product-attributes", jsonInit("POST", { ...valid, scope: "category" }), 400, ATTRIBUTE_CATEGORY_REQUIRED_MESSAGE],
      ["/product-attributes", jsonInit("POST", { ...valid, type: "date" }), 400, ATTRIBUTE_TYPE_MESSAGE],
      ["/product-attributes", jsonInit("POST", { ...valid, capturePoint: "SALE" }), 400, ATTRIBUTE_CAPTURE_POINT_MESSAGE],
      ["/product-attributes/attr-1", jsonInit("PATCH", { scope: "category", categoryName: "" }), 400, ATTRIBUTE_CATEGORY_REQUIRED_MESSAGE],
      ["/product-attributes/attr-2", jsonInit("PATCH", { name: "Gelada", type: "date" }), 400, ATTRIBUTE_TYPE_MESSAGE],
      ["/product-attributes/attr-404", jsonInit("PATCH", valid), 404, ATTRIBUTE_NOT_FOUND_MESSAGE],
      ["/product-attributes/attr-404", jsonInit("DELETE"), 404, ATTRIBUTE_NOT_FOUND_MESSAGE],
    ];
    for (const [path, init, status, message] of cases) {
      const res = await fx.callAs(admin, path, init);
      assert.deepEqual({ status: res.status, body: await res.json() }, { status, body: { message } }, `${init.method} ${path}`);
    }
    const attributes = fx.stub.state.catalogue.attributes;
    assert.equal(attributes.length, 3);
    assert.deepEqual(attributes.map((attribute) => [attribute.name, attribute.scope]), [["Origem do grão", "global"], ["Gelado", "category"], ["Número de série", "global"]]);
  });

  it("a property moved to the global scope loses its category", async () => {
    const manager = await fx.signIn(MANAGER);
    const res = await fx.callAs(manager, "/product-attributes/attr-2", jsonInit("PATCH", { name: "Gelado", type: "boolean", scope: "global", required: true, capturePoint: "INVENTORY_ENTRY" }));
    assert.deepEqual(await res.json(), { id: "attr-2", name: "Gelado", type: "boolean", scope: "global", categoryName: null, required: true, capturePoint: "INVENTORY_ENTRY" });
  });
});
