import type { AssetConfig } from "@/shared/records";

// A workshop's vehicles: the plate and the model map to the quote's extra fields of those keys.
export const VEHICLES: AssetConfig = {
  preset: "vehicles",
  nounSingular: "Veículo",
  nounPlural: "Veículos",
  identifierLabel: "Placa",
  identifierKey: "placa",
  descriptionLabel: "Modelo",
  descriptionKey: "modelo",
  fields: [{ key: "cor", label: "Cor" }, { key: "ano", label: "Ano" }],
};
