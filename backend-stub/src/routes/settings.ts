// The store's settings: company record, feature and permission switches, fiscal readiness, and
// the public branding that the sign-in page and the frame read.

import type { RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { requireRole } from "../guards.js";
import { json } from "../reply.js";
import type { CompanySettingsRecord, StubStore } from "../state.js";

export const STORE_NOT_FOUND_MESSAGE = "Loja não encontrada.";
export const INVALID_SETTINGS_MESSAGE = "Dados inválidos.";

// Fields the server computes; a PATCH never changes them.
const READ_ONLY_FIELDS = new Set([
  "nfceNumber",
  "nfseNextNumber",
  "logoUrl",
  "certificateStatus",
  "certificateSubject",
  "certificateCnpj",
  "certificateExpiry",
  "certificateDaysLeft",
]);
const HEX_COLOUR = /^#[0-9a-fA-F]{6}$/;

function storeOf(ctx: RequestContext): StubStore {
  if (!ctx.store) throw new HttpError(404, STORE_NOT_FOUND_MESSAGE);
  return ctx.store;
}

function companyOf(store: StubStore): CompanySettingsRecord {
  store.company ??= { name: store.name, tradeName: store.tradeName, shortName: null, primaryColor: store.primaryColor };
  return store.company;
}

// The window title's short name: the one the store chose, else the first two words of the
// trade name.
export function displayNameOf(store: StubStore): string {
  const shortName = store.company?.shortName;
  if (typeof shortName === "string" && shortName.trim() !== "") return shortName.trim();
  return store.tradeName.trim().split(/\s+/).slice(0, 2).join(" ");
}

function applyCompanyPatch(store: StubStore, body: unknown): CompanySettingsRecord {
  if (body === null || typeof body !== "object" || Array.isArray(body)) throw new HttpError(400, INVALID_SETTINGS_MESSAGE);
  const changes = Object.fromEntries(Object.entries(body).filter(([key]) => !READ_ONLY_FIELDS.has(key)));
  if ("primaryColor" in changes && changes.primaryColor !== null && !(typeof changes.primaryColor === "string" && HEX_COLOUR.test(changes.primaryColor))) {
    throw new HttpError(422, "Cor inválida: use # e seis dígitos hexadecimais.");
  }
  if ("shortName" in changes && typeof changes.shortName === "string" && changes.shortName.length > 40) {
    throw new HttpError(422, "Nome curto: no máximo 40 caracteres.");
  }
  const company = Object.assign(companyOf(store), changes);
  if (typeof company.shortName === "string" && company.shortName.trim() === "") company.shortName = null;
  if (typeof company.tradeName === "string") store.tradeName = company.tradeName;
  store.primaryColor = company.primaryColor ?? null;
  return company;
}

function readinessItem(key: string, label: string, ok: boolean, href: string | null) {
  return { key, label, status: ok ? "valid" : "missing", detail: null, href: ok ? null : href };
}

function fiscalReadiness(store: StubStore) {
  const company = companyOf(store);
  const enabled = (key: string) => store.features?.find((flag) => flag.featureKey === key)?.enabled ?? true;
  const certificate = readinessItem("certificate", "Certificado digital A1", company.certificateStatus === "valid", "/settings?tab=empresa");
  const cnpj = readinessItem("cnpj", "CNPJ da empresa", typeof company.cnpj === "string" && company.cnpj.length === 14, "/settings?tab=empresa");
  const ccm = readinessItem("ccm", "Inscrição municipal (CCM)", typeof company.ccm === "string" && company.ccm !== "", "/settings?tab=empresa");
  const nfceItems = [cnpj, certificate];
  const nfseItems = [cnpj, certificate, ccm];
  const ready = (items: { status: string }[]) => items.every((item) => item.status === "valid");
  return {
    nfce: { enabled: enabled("nfce"), ready: ready(nfceItems), items: nfceItems },
    nfse: { enabled: enabled("nfse"), ready: ready(nfseItems), items: nfseItems },
  };
}

const managers = requireRole("admin", "manager");

export const settingsRoutes: RouteDefinition[] = [
  { method: "GET", path: "/settings/company", handler: (ctx) => json(companyOf(storeOf(ctx))) },
  {
    method: "PATCH",
    path: "/settings/company",
    guards: [managers],
    handler: (ctx) => json(applyCompanyPatch(storeOf(ctx), ctx.body)),
  },
  { method: "GET", path: "/settings/features", handler: (ctx) => json(storeOf(ctx).features ?? []) },
  { method: "GET", path: "/settings/permissions", handler: (ctx) => json(storeOf(ctx).permissions) },
  {
    method: "PATCH",
    path: "/settings/permissions/:id",
    guards: [managers],
    handler: (ctx) => {
      const setting = storeOf(ctx).permissions.find((candidate) => candidate.id === ctx.params.id);
      if (!setting) throw new HttpError(404, "Permissão não encontrada.");
      const enabled = (ctx.body as { enabled?: unknown } | undefined)?.enabled;
      if (typeof enabled !== "boolean") throw new HttpError(400, INVALID_SETTINGS_MESSAGE);
      setting.enabled = enabled;
      return json(setting);
    },
  },
  { method: "GET", path: "/settings/fiscal-readiness", handler: (ctx) => json(fiscalReadiness(storeOf(ctx))) },
  {
    method: "GET",
    path: "/stores/:slug/branding",
    public: true,
    handler: (ctx) => {
      const store = ctx.state.stores.find((candidate) => candidate.slug === ctx.params.slug && candidate.active !== false);
      if (!store) throw new HttpError(404, STORE_NOT_FOUND_MESSAGE);
      return json({ storeName: store.name, tradeName: store.tradeName, displayName: displayNameOf(store), primaryColor: store.primaryColor });
    },
  },
];
