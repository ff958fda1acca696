import { describe, expect, it } from "vitest";
import type { FeatureKey } from "@/shared/store-context";
import { ASSET_PRESETS, addKeyedField, assetConfigToSave, fieldKeyFromLabel, offeredTabs } from "./rules";

const store = (...features: FeatureKey[]) => ({ hasFeature: (key: FeatureKey) => features.includes(key) });

describe("offeredTabs", () => {
  const cases: [string, FeatureKey[], boolean, boolean, string[]][] = [
    ["manager with finance and billing", ["finance", "billing"], true, true, ["empresa", "usuarios", "perfil", "financeiro", "cobranca"]],
    ["manager with finance, billing and mcp", ["finance", "billing", "mcp"], true, true, ["empresa", "usuarios", "perfil", "financeiro", "cobranca", "integracoes"]],
    ["cashier of the same store", ["finance", "billing", "mcp"], false, true, ["empresa", "usuarios", "perfil", "integracoes"]],
    ["cashier without mcp", ["finance", "billing", "bling_invoice"], false, true, ["empresa", "usuarios", "perfil"]],
    ["manager with billing but no finance", ["billing"], true, true, ["empresa", "usuarios", "perfil"]],
    ["manager with only complementary billing", ["complementary_billing"], true, false, ["empresa", "usuarios", "perfil", "integracoes"]],
    ["cashier with only mcp", ["mcp"], false, false, ["empresa", "usuarios", "perfil", "integracoes"]],
  ];
  it.each(cases)("%s", (_name, features, isManager, fiscalOn, expected) => {
    expect(offeredTabs({ ...store(...features), isManager, fiscalOn }).map((tab) => tab.value)).toEqual(expected);
  });

  it("labels the company tab by whether the store issues notes", () => {
    expect(offeredTabs({ ...store(), isManager: true, fiscalOn: true })[0]!.label).toBe("Empresa / Fiscal");
    expect(offeredTabs({ ...store(), isManager: true, fiscalOn: false })[0]!.label).toBe("Empresa");
  });
});

describe("field keys", () => {
  it("come from the label without accents, in lower case, separated", () => {
    expect(fieldKeyFromLabel("Cor do Veículo", "-")).toBe("cor-do-veiculo");
    expect(fieldKeyFromLabel("  Nº de série!  ", "_")).toBe("n_de_serie");
    expect(fieldKeyFromLabel("%%%", "-", () => 1234)).toBe("campo-1234");
    expect(fieldKeyFromLabel("***", "_", () => 99)).toBe("campo_99");
  });

  it("a blank label or a key already listed adds nothing", () => {
    const once = addKeyedField([], "Cor do veículo", "-")!;
    expect(once).toEqual([{ key: "cor-do-veiculo", label: "Cor do veículo" }]);
    expect(addKeyedField(once, "Cor do Veículo", "-")).toBeNull();
    expect(addKeyedField(once, "   ", "-")).toBeNull();
  });
});

describe("asset configuration", () => {
  it("the oficina preset saves with its fields; the none preset saves as null", () => {
    expect(assetConfigToSave(ASSET_PRESETS.oficina)).toEqual(expect.objectContaining({ preset: "oficina", fields: [{ key: "ano", label: "Ano" }, { key: "cor", label: "Cor" }] }));
    expect(assetConfigToSave(ASSET_PRESETS.none)).toBeNull();
  });
});
