// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, expect, it, vi } from "vitest";
import type { CompanySettings } from "../../api";
import { ISSUER_UNIT_TEXTS as T } from "../integrations-texts";

const updateCompanySettings = vi.fn(async (changes: Partial<CompanySettings>) => changes as CompanySettings);
vi.mock("../../api", async (original) => {
  const actual = await original<typeof import("../../api")>();
  return {
    ...actual,
    settingsApi: {
      ...actual.settingsApi,
      getCompanySettings: async () => ({ blingIssuerUnits: [{ unitId: 10, name: "Matriz", cnpj: "11222333000181", uf: "SP", customerUfs: ["RJ"] }] }) as unknown as CompanySettings,
      updateCompanySettings: (changes: Partial<CompanySettings>) => updateCompanySettings(changes),
    },
  };
});
const { ToastProvider } = await import("@/shared/store-context");
const { BlingIssuerUnitsCard } = await import("./BlingIssuerUnitsCard");
afterEach(cleanup);

it("adds a unit for the other states with a masked CNPJ; a second one is refused before anything is sent", async () => {
  render(<ToastProvider><BlingIssuerUnitsCard /></ToastProvider>);
  expect(((await screen.findAllByLabelText(T.customerUfs))[0] as HTMLInputElement).value).toBe("RJ");
  fireEvent.click(screen.getByRole("button", { name: T.add }));
  const last = (label: string) => screen.getAllByLabelText(label).at(-1)!;
  fireEvent.change(last(T.name), { target: { value: "Filial MG" } });
  fireEvent.change(last(T.unitId), { target: { value: "11" } });
  fireEvent.change(last(T.cnpj), { target: { value: "11.222.333/0002-62" } });
  fireEvent.change(last(T.uf), { target: { value: "MG" } });
  fireEvent.click(screen.getByRole("button", { name: T.save }));
  await screen.findByText(T.saved);
  expect(updateCompanySettings).toHaveBeenCalledWith({
    blingIssuerUnits: [
      { unitId: 10, name: "Matriz", cnpj: "11222333000181", uf: "SP", customerUfs: ["RJ"] },
      { unitId: 11, name: "Filial MG", cnpj: "11222333000262", uf: "MG", customerUfs: [] },
    ],
  });
  fireEvent.click(screen.getByRole("button", { name: T.add }));
  fireEvent.change(last(T.name), { target: { value: "Outra" } });
  fireEvent.change(last(T.unitId), { target: { value: "12" } });
  fireEvent.change(last(T.cnpj), { target: { value: "11222333000343" } });
  fireEvent.click(screen.getByRole("button", { name: T.save }));
  expect(screen.getByRole("alert").textContent).toBe("Só uma unidade pode valer para os demais estados.");
  expect(updateCompanySettings).toHaveBeenCalledTimes(1);
  fireEvent.click(screen.getByRole("button", { name: "Remover Outra" }));
  expect(screen.getAllByLabelText(T.name)).toHaveLength(2);
});
