import { describe, expect, test } from "vitest";
import type { FeatureFlag, PermissionSetting } from "./records";
import { documentTitle, featureEnabled, parseCachedBranding, permissionGranted } from "./rules";

const quotesOff: FeatureFlag[] = [
  { featureKey: "quotes", enabled: false },
  { featureKey: "pos", enabled: true },
];
const discountOn: PermissionSetting[] = [
  { id: "p1", permissionKey: "apply_discount", label: "", description: "", enabled: true },
  { id: "p2", permissionKey: "cancel_sale", label: "", description: "", enabled: false },
];

describe("hasFeature: off only when the store's list says so", () => {
  test.each([
    ["explicitly off", quotesOff, false, "quotes", false],
    ["explicitly on", quotesOff, false, "pos", true],
    ["missing from the list", quotesOff, false, "reports", true],
    ["empty list (nothing could be read)", [], false, "quotes", true],
    ["while loading, even if off", quotesOff, true, "quotes", true],
  ] as const)("%s", (_case, list, loading, key, expected) => {
    expect(featureEnabled(list, loading, key)).toBe(expected);
  });
});

describe("hasPermission: binds cashiers only, fails closed", () => {
  test.each([
    ["no user", null, discountOn, "apply_discount", false],
    ["admin without the list", "admin", [], "cancel_sale", true],
    ["manager with the switch off", "manager", discountOn, "cancel_sale", true],
    ["cashier with the switch on", "cashier", discountOn, "apply_discount", true],
    ["cashier with the switch off", "cashier", discountOn, "cancel_sale", false],
    ["cashier, key missing", "cashier", discountOn, "view_cost", false],
    ["cashier while loading (empty list)", "cashier", [], "apply_discount", false],
  ] as const)("%s", (_case, role, list, key, expected) => {
    expect(permissionGranted(role, list, key)).toBe(expected);
  });
});

describe("document title", () => {
  test.each([
    ["heading, empty display name", "Clientes", "", "Clientes · Balcora"],
    ["heading and display name", "Clientes", "Loja Demo", "Clientes · Loja Demo · Balcora"],
    ["heading trimmed", "  Caixa  ", "", "Caixa · Balcora"],
    ["no heading", null, "Loja Demo", "Loja Demo · Balcora"],
    ["blank heading", "   ", "", "Balcora"],
  ] as const)("%s", (_case, page, displayName, expected) => {
    expect(documentTitle(page, displayName)).toBe(expected);
  });
});

test("a cached branding counts only when it parses and names the store", () => {
  expect(parseCachedBranding('{"storeName":"Loja","tradeName":"Loja LTDA","displayName":"Loja","primaryColor":"#112233"}')?.primaryColor).toBe("#112233");
  expect(parseCachedBranding('{"storeName":5}')).toBeNull();
  expect(parseCachedBranding("{not json")).toBeNull();
  expect(parseCachedBranding(null)).toBeNull();
});
