// The store's settings: company record, feature and permission switches, fiscal readiness, and
// the public branding that the sign-in page and the frame read.

import type { RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { requireRole } from "../guards.js";
import { featureOn } from "../features.js";
import { numberingOf } from "../fiscal/numbering.js";
import { json } from "../reply.js";
import { fiscalNow } from "../sales/records.js";
import type { CompanySettingsRecord, StubStore } from "../records.js";
import { installCertificate, removeCertificate } from "./certificate.js";
import { companyPatchError } from "./company-rules.js";
import { fileUrl } from "./files.js";

export const STORE_NOT_FOUND_MESSAGE = "Loja não encontrada.";
const INVALID_SETTINGS_MESSAGE = "Dados inválidos.";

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
const LOGO_FILE_NOT_FOUND_MESSAGE = "Logo não encontrado: envie a imagem de novo.";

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
function displayNameOf(store: StubStore): string {
  const shortName = store.company?.shortName;
  if (typeof shortName === "string" && shortName.trim() !== "") return shortName.trim();
  return store.tradeName.trim().split(/\s+/).slice(0, 2).join(" ");
}

// The logo named by an uploaded, confirmed file of the store in the category "company".
function logoUrlOf(ctx: RequestContext, store: StubStore, fileId: string | null): string | null {
  if (fileId === null) return null;
  const file = ctx.state.catalogue.files.find((candidate) => candidate.id === fileId && candidate.storeId === store.id);
  if (!file || file.status !== "confirmed" || file.category !== "company") throw new HttpError(422, LOGO_FILE_NOT_FOUND_MESSAGE);
  return fileUrl(ctx, file);
}

function applyCompanyPatch(ctx: RequestContext, store: StubStore): CompanySettingsRecord {
  const body = ctx.body;
  if (body === null || typeof body !== "object" || Array.isArray(body)) throw new HttpError(400, INVALID_SETTINGS_MESSAGE);
  const changes = Object.fromEntries(Object.entries(body).filter(([key]) => !READ_ONLY_FIELDS.has(key)));
  const refusal = companyPatchError(changes);
  if (refusal) throw new HttpError(422, refusal);
  const company = companyOf(store);
  if ("logoFileId" in changes) {
    company.logoUrl = logoUrlOf(ctx, store, changes.logoFileId as string | null);
    delete changes.logoFileId;
  }
  if (changes.address) changes.address = { ...(company.address as object | undefined), ...(changes.address as object) };
  Object.assign(company, changes);
  if (typeof company.shortName === "string") company.shortName = company.shortName.trim() === "" ? null : company.shortName.trim();
  store.tradeName = company.tradeName;
  store.primaryColor = company.primaryColor ?? null;
  return company;
}

function readinessItem(key: string, label: string, ok: boolean, href: string | null) {
  return { key, label, status: ok ? "valid" : "missing", detail: null, href: ok ? null : href };
}

function fiscalReadiness(store: StubStore) {
  const company = companyOf(store);
  const enabled = (key: string) => featureOn(store, key);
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

// The company record as answered: the next note numbers are read from the notes already issued.
function companyAnswer(ctx: RequestContext, store: StubStore) {
  return { ...companyOf(store), ...numberingOf(ctx.state, store) };
}

export const settingsRoutes: RouteDefinition[] = [
  { method: "GET", path: "/settings/company", handler: (ctx) => json(companyAnswer(ctx, storeOf(ctx))) },
  {
    method: "PATCH",
    path: "/settings/company",
    guards: [managers],
    handler: (ctx) => {
      const store = storeOf(ctx);
      applyCompanyPatch(ctx, store);
      return json(companyAnswer(ctx, store));
    },
  },
  {
    method: "POST",
    path: "/settings/company/certificate",
    guards: [managers],
    handler: async (ctx) => {
      const store = storeOf(ctx);
      await installCertificate(ctx, companyOf(store), new Date(fiscalNow(ctx.state.fiscal)));
      return json(companyAnswer(ctx, store));
    },
  },
  {
    method: "DELETE",
    path: "/settings/company/certificate",
    guards: [managers],
    handler: (ctx) => {
      const store = storeOf(ctx);
      removeCertificate(companyOf(store));
      return json(companyAnswer(ctx, store));
    },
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
