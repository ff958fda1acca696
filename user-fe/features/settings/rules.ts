// Pure decisions of the settings page: which tabs a user is offered, field keys from labels,
// the presets of what a store serves, and the seller percentages.

import { readTypedQuantity } from "@/shared/format";
import type { AssetConfig } from "@/shared/records";
import { FEATURES, type FeatureKey } from "@/shared/store-context";
import { SETTINGS_TEXTS as T } from "./texts";

export type SettingsTab = "empresa" | "usuarios" | "perfil" | "financeiro" | "cobranca" | "integracoes";

export interface TabAudience {
  hasFeature(key: FeatureKey): boolean;
  isManager: boolean;
  fiscalOn: boolean;
}

// The tab bar, in its order, with the tabs this user is offered.
export function offeredTabs({ hasFeature, isManager, fiscalOn }: TabAudience): { value: SettingsTab; label: string }[] {
  const offered: [SettingsTab, string, boolean][] = [
    ["empresa", fiscalOn ? T.tabCompanyFiscal : T.tabCompany, true],
    ["usuarios", T.tabUsers, true],
    ["perfil", T.tabProfile, true],
    ["financeiro", T.tabFinance, hasFeature(FEATURES.FINANCE) && isManager],
    ["cobranca", T.tabBilling, hasFeature(FEATURES.BILLING) && hasFeature(FEATURES.FINANCE) && isManager],
    [
      "integracoes",
      T.tabIntegrations,
      hasFeature(FEATURES.MCP) || ((hasFeature(FEATURES.COMPLEMENTARY_BILLING) || hasFeature(FEATURES.BLING_INVOICE)) && isManager),
    ],
  ];
  return offered.filter(([, , shown]) => shown).map(([value, label]) => ({ value, label }));
}

// Accents dropped, lower case, every other run of characters as the separator; when nothing is
// left, a key made unique by the time.
export function fieldKeyFromLabel(label: string, separator: "-" | "_", now: () => number = Date.now): string {
  const key = label
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, separator)
    .split(separator)
    .filter((part) => part !== "")
    .join(separator);
  return key === "" ? `campo${separator}${now()}` : key;
}

export interface KeyLabel {
  key: string;
  label: string;
}

// A field added to a key-label list; null when the label is blank or its key is taken.
export function addKeyedField(list: readonly KeyLabel[], typed: string, separator: "-" | "_"): KeyLabel[] | null {
  const label = typed.trim();
  if (label === "") return null;
  const key = fieldKeyFromLabel(label, separator);
  if (list.some((field) => field.key === key)) return null;
  return [...list, { key, label }];
}

const field = (key: string, label: string) => ({ key, label });

export const ASSET_PRESETS: Record<"none" | "oficina" | "assistencia" | "climatizacao" | "generico", AssetConfig> = {
  none: { preset: "none", nounSingular: "", nounPlural: "", identifierLabel: "", identifierKey: "", descriptionLabel: "", descriptionKey: "", fields: [] },
  oficina: {
    preset: "oficina", nounSingular: "Veículo", nounPlural: "Veículos", identifierLabel: "Placa", identifierKey: "placa",
    descriptionLabel: "Marca e modelo", descriptionKey: "veiculo", fields: [field("ano", "Ano"), field("cor", "Cor")],
  },
  assistencia: {
    preset: "assistencia", nounSingular: "Aparelho", nounPlural: "Aparelhos", identifierLabel: "IMEI ou nº de série", identifierKey: "serie",
    descriptionLabel: "Marca e modelo", descriptionKey: "aparelho", fields: [field("cor", "Cor")],
  },
  climatizacao: {
    preset: "climatizacao", nounSingular: "Equipamento", nounPlural: "Equipamentos", identifierLabel: "Nº de série", identifierKey: "serie",
    descriptionLabel: "Marca e modelo", descriptionKey: "equipamento", fields: [field("btus", "BTUs"), field("local", "Local de instalação")],
  },
  generico: {
    preset: "generico", nounSingular: "Item", nounPlural: "Itens", identifierLabel: "Identificação", identifierKey: "identificacao",
    descriptionLabel: "Descrição", descriptionKey: "item", fields: [],
  },
};

export const ASSET_PRESET_LABELS: { value: keyof typeof ASSET_PRESETS; label: string }[] = [
  { value: "none", label: "Não se aplica" },
  { value: "oficina", label: "Oficina, funilaria, estética automotiva (veículos)" },
  { value: "assistencia", label: "Assistência técnica (celulares, notebooks, aparelhos)" },
  { value: "climatizacao", label: "Climatização e refrigeração (equipamentos instalados)" },
  { value: "generico", label: "Outro (item genérico)" },
];

// What the asset editor saves: the "none" preset means no configuration at all.
export function assetConfigToSave(working: AssetConfig): AssetConfig | null {
  return working.preset === "none" ? null : working;
}

// A percentage as the seller dialog's inputs show it.
export function percentText(value: number | null | undefined, absent: string): string {
  return value === null || value === undefined ? absent : String(value).replace(".", ",");
}

const MAX_QUOTE_VALIDITY_DAYS = 365;

/** The quote validity typed, read as whole days from 1 to 365; a refused text says why, and is never saved. */
export function readQuoteValidity(text: string): { days: number } | { problem: string } {
  const typed = readTypedQuantity(text, { min: Number.NEGATIVE_INFINITY, integer: true });
  if (typed.kind === "refused") return { problem: typed.problem };
  if (typed.kind === "blank" || typed.value < 1 || typed.value > MAX_QUOTE_VALIDITY_DAYS) return { problem: T.quoteValidityRange };
  return { days: typed.value };
}
