import { expect, test } from "vitest";
import { isPagePath, PAGE_PATHS } from "./known-paths";
import { routes } from "./routes";

test("ids go in as they are, tokens encoded", () => {
  expect(routes.customers.edit(7)).toBe("/customers/view?id=7&edit=1");
  expect(routes.sales.detail("s-1")).toBe("/reports/sales/view?id=s-1");
  expect(routes.quotes.public("a b&c")).toBe("/orcamento/?t=a%20b%26c");
  expect(routes.imports()).toBe("/importar");
  expect(routes.imports("clientes")).toBe("/importar?tipo=clientes");
  expect(routes.settingsTab("usuarios")).toBe("/settings?tab=usuarios");
});

test.each([
  ["/dashboard/", true],
  ["/financeiro/nfe/view", true],
  ["/", true],
  ["/nao/existe/", false],
  ["/Dashboard/", false],
  ["/dashboard/extra", false],
])("%s is a page of the export: %s", (path, expected) => {
  expect(isPagePath(path)).toBe(expected);
});

test("every page path is unique", () => {
  expect(new Set(PAGE_PATHS).size).toBe(PAGE_PATHS.length);
});
