import { describe, expect, it } from "vitest";
import { joinMissing, missingForBoleto } from "./boleto-check";

const address = { street: "Rua A", neighborhood: "Centro", city: "São Paulo", state: "SP", zipCode: "01001-000" };

describe("what a customer lacks for a boleto", () => {
  it.each<[string, Parameters<typeof missingForBoleto>[0], string]>([
    ["a complete record", { document: "529.982.247-25", address }, ""],
    ["a 10-digit document and no neighbourhood", { document: "1234567890", address: { ...address, neighborhood: " " } }, "CPF/CNPJ e bairro"],
    ["no address at all", { document: "12345678000195", address: null }, "endereço, bairro, cidade, UF e CEP"],
    ["a 7-digit ZIP", { document: "52998224725", address: { ...address, zipCode: "0100100" } }, "CEP"],
  ])("%s", (_name, customer, expected) => {
    expect(joinMissing(missingForBoleto(customer))).toBe(expected);
  });
});
