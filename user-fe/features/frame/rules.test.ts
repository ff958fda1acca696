import { describe, expect, test } from "vitest";
import { PERMISSIONS, type FeatureKey, type PermissionKey } from "@/shared/store-context";
import { navItems } from "./nav-items";
import { currentChildHref, isGroupCurrent, isTopLevelCurrent, visibleNavItems, type NavAccess } from "./rules";

function access({
  role,
  featuresOff = [],
  permissionsOn = [],
  offlineSyncActive = false,
}: {
  role: "admin" | "manager" | "cashier";
  featuresOff?: FeatureKey[];
  permissionsOn?: PermissionKey[];
  offlineSyncActive?: boolean;
}): NavAccess {
  const isAdminOrManager = role !== "cashier";
  return {
    hasFeature: (key) => !featuresOff.includes(key),
    hasPermission: (key) => isAdminOrManager || permissionsOn.includes(key),
    isAdminOrManager,
    offlineSyncActive,
  };
}

function labels(given: NavAccess): string[] {
  return visibleNavItems(navItems, given).flatMap((item) => [item.label, ...(item.children ?? []).map((child) => `${item.label} › ${child.label}`)]);
}

describe("sidebar visibility", () => {
  test.each([
    ["a cashier without cash_register_view sees no Caixa", access({ role: "cashier" }), [], ["Caixa"]],
    ["a cashier with cash_register_view sees Caixa", access({ role: "cashier", permissionsOn: [PERMISSIONS.CASH_REGISTER_VIEW] }), ["Caixa"], []],
    ["a manager without pos sees neither counter nor Caixa", access({ role: "manager", featuresOff: ["pos"] }), ["Dashboard"], ["Ponto de Venda", "Caixa"]],
    ["a cashier sees no Sincronização while offline selling is off", access({ role: "cashier" }), [], ["Sincronização"]],
    ["a cashier sees Sincronização while offline selling is active", access({ role: "cashier", offlineSyncActive: true }), ["Sincronização"], []],
    ["a manager sees Sincronização", access({ role: "manager" }), ["Sincronização"], []],
    ["a cashier sees no manager-only entries", access({ role: "cashier" }), ["Produtos › Lista"], ["Financeiro", "Contador", "Produtos › Propriedades", "Relatórios › Comissões", "Configurações › Importar dados (Bling, outros)"]],
    ["a cashier without view_cost sees no margin report", access({ role: "cashier" }), ["Relatórios › Vendas"], ["Relatórios › Margem"]],
    ["a child's feature filters only the child", access({ role: "admin", featuresOff: ["nfe_55"] }), ["Financeiro › Resumo"], ["Financeiro › NF-e (rascunhos)"]],
    ["a group's feature hides the whole group", access({ role: "admin", featuresOff: ["reports"] }), [], ["Relatórios", "Relatórios › Vendas"]],
  ])("%s", (_case, given, shown, hidden) => {
    const visible = labels(given);
    for (const label of shown) expect(visible).toContain(label);
    for (const label of hidden) expect(visible).not.toContain(label);
  });

  test("a group stays even when all its children are filtered out", () => {
    const bare = visibleNavItems([{ label: "Grupo", children: [{ label: "Só gerente", href: "/x", managerOnly: true }] }], access({ role: "cashier" }));
    expect(bare).toEqual([{ label: "Grupo", children: [] }]);
  });
});

describe("current item", () => {
  const group = (label: string) => navItems.find((item) => item.label === label)!;

  test("/products/categories marks only Categorias and its group Produtos", () => {
    expect(currentChildHref("/products/categories", group("Produtos").children!)).toBe("/products/categories");
    const currentGroups = navItems.filter((item) => item.children && isGroupCurrent("/products/categories", item)).map((item) => item.label);
    expect(currentGroups).toEqual(["Produtos"]);
    const currentLinks = navItems.filter((item) => item.href && isTopLevelCurrent("/products/categories", item.href));
    expect(currentLinks).toEqual([]);
  });

  test.each([
    ["/financeiro/nfe/view", "/financeiro/nfe"],
    ["/financeiro", "/financeiro"],
    ["/financeiro/contas", "/financeiro/contas"],
    ["/financeiro-x", null],
  ])("in Financeiro, %s marks %s", (path, href) => {
    expect(currentChildHref(path, group("Financeiro").children!)).toBe(href);
  });

  test.each([
    ["/dashboard", "/dashboard", true],
    ["/dashboard/x", "/dashboard", false],
    ["/caixa/view", "/caixa", true],
    ["/pos", "/pos", true],
  ])("top level: %s against %s", (path, href, expected) => {
    expect(isTopLevelCurrent(path, href)).toBe(expected);
  });
});
