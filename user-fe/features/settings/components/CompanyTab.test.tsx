// @vitest-environment jsdom
// Which of the device and fiscal cards the company tab shows, by platform, notes, features and role.
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { CompanySettings } from "../api";
import type { SettingsData } from "../hooks/useSettingsData";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const env = vi.hoisted(() => ({ kind: "web" as "web" | "desktop", manager: true, features: new Set<string>() }));
vi.mock("@/shared/platform", async (original) => {
  const real = await original<typeof import("@/shared/platform")>();
  return {
    ...real,
    getPlatformKind: () => env.kind,
    platformCapabilities: () => real.platformCapabilities(env.kind),
    platform: { ...real.platform, deviceSettingGet: async () => null, listPrinters: async () => [], appVersion: async () => "1.0.0", autostartEnabled: async () => false },
  };
});
vi.mock("@/shared/session", async (original) => ({ ...(await original<object>()), useAuth: () => ({ isAdminOrManager: env.manager, user: null }) }));
vi.mock("@/shared/store-context", async (original) => ({
  ...(await original<object>()),
  useFeatures: () => ({ features: [], loading: false, hasFeature: (key: string) => env.features.has(key) }),
  useToast: () => vi.fn(),
}));
vi.mock("@/features/sync", () => ({ BrowserOfflineCard: () => null }));
vi.mock("@/shared/api", async (original) => ({
  ...(await original<object>()),
  apiJson: vi.fn(async (path: string) => (path === "/fiscal/nfce/gaps" ? { series: 1, environment: 2, nextNumber: 1, gaps: [], truncated: false } : [])),
}));
vi.mock("./CompanyDataForm", () => ({ CompanyDataForm: () => null }));
vi.mock("./VisualIdentityCard", () => ({ VisualIdentityCard: () => null }));
vi.mock("./QuoteSettingsCard", () => ({ QuoteSettingsCard: () => null }));
vi.mock("./AssetConfigEditor", () => ({ AssetConfigEditor: () => null }));
vi.mock("./PosSettingsCard", () => ({ PosSettingsCard: () => null }));

const { CompanyTab } = await import("./CompanyTab");

afterEach(cleanup);

const company = { receiptPaper: "bobina80", certificateStatus: "missing", nfceNumber: 1, nfseEnvironment: "homologacao" } as unknown as CompanySettings;
const data = { company, readiness: null, replaceCompany: () => {}, saveCompany: async () => true } as unknown as SettingsData;

const TITLES = {
  printer: "Impressora (neste computador)",
  computer: "Este computador",
  certificate: "Certificado A1",
  natures: "Naturezas de operação",
  issuers: "Emitentes da NF-e",
  nfceNumbering: "Numeração NFC-e",
  nfseNumbering: "Numeração NFS-e",
  gaps: "Números pulados da NFC-e",
} as const;

type Case = [string, { kind: "web" | "desktop"; manager: boolean; features: string[]; nfce: boolean; nfse: boolean }, (keyof typeof TITLES)[]];
const CASES: Case[] = [
  ["a manager in a browser, every note and feature", { kind: "web", manager: true, features: ["pos", "nfe_55", "billing"], nfce: true, nfse: true }, ["certificate", "natures", "issuers", "nfceNumbering", "nfseNumbering", "gaps"]],
  ["a manager on the desktop with NFC-e off", { kind: "desktop", manager: true, features: ["pos"], nfce: false, nfse: true }, ["printer", "computer", "certificate", "nfseNumbering"]],
  ["a cashier on the desktop with NFC-e on", { kind: "desktop", manager: false, features: ["pos", "nfe_55"], nfce: true, nfse: false }, ["printer", "computer", "certificate", "natures", "nfceNumbering"]],
  ["the desktop without pos, fiscal off, with billing", { kind: "desktop", manager: true, features: ["billing"], nfce: false, nfse: false }, ["computer", "certificate"]],
];

describe("the company tab's device and fiscal cards", () => {
  it.each(CASES)("%s", async (_name, setting, shown) => {
    Object.assign(env, { kind: setting.kind, manager: setting.manager, features: new Set(setting.features) });
    render(<CompanyTab data={data} notes={{ nfce: setting.nfce, nfse: setting.nfse }} />);
    // The cards that load before showing (the printer's) are waited for; the rest show at once.
    for (const key of shown) await screen.findByRole("heading", { name: TITLES[key] }, { timeout: 10_000 });
    const present = (Object.keys(TITLES) as (keyof typeof TITLES)[]).filter((key) => screen.queryByRole("heading", { name: TITLES[key] }) !== null);
    expect(present).toEqual(shown);
  });
});
