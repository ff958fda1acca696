// Files through a pre-signed address: presign → PUT of the raw bytes (no bearer; the token in the
// address is the permission) → confirm. The PUT target answers with the usual CORS headers, so a
// page can send to it directly.

import { randomBytes } from "node:crypto";
import type { RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { API_BASE } from "../api-base.js";
import type { StubFile } from "../catalogue/records.js";
import { bodyOf, newId, requiredText } from "../fields.js";
import { json, safeFileName } from "../reply.js";
import { CONTENT_MISMATCH_MESSAGE, contentMatches, typeRefusal } from "./file-types.js";

const MAX_FILE_BYTES = 5 * 1024 * 1024;
const FILE_TOO_LARGE_MESSAGE = "Arquivo maior que 5 MB.";
const FILE_NOT_FOUND_MESSAGE = "Arquivo não encontrado.";
const UPLOAD_REFUSED_MESSAGE = "Endereço de envio inválido ou expirado.";
const FILE_NOT_UPLOADED_MESSAGE = "O arquivo ainda não foi enviado.";
const FILE_SIZE_MISMATCH_MESSAGE = "O tamanho informado não confere com o arquivo enviado.";

const SERVED_FILE_HEADERS = {
  "X-Content-Type-Options": "nosniff",
  "Content-Security-Policy": "default-src 'none'; style-src 'unsafe-inline'; sandbox",
} as const;

function inlineDisposition(name: string): string {
  return `inline; filename*=UTF-8''${encodeURIComponent(safeFileName(name) || "arquivo")}`;
}

function baseUrl(ctx: RequestContext): string {
  return `http://${ctx.headers.host ?? "127.0.0.1"}${API_BASE}`;
}

export function fileUrl(ctx: RequestContext, file: StubFile): string {
  return `${baseUrl(ctx)}/files/${encodeURIComponent(file.id)}/content`;
}

function toFileAnswer(ctx: RequestContext, file: StubFile) {
  return {
    id: file.id,
    url: fileUrl(ctx, file),
    mimeType: file.mimeType,
    originalName: file.originalName,
    sizeBytes: file.sizeBytes,
    category: file.category,
    status: file.status,
  };
}

function storeFile(ctx: RequestContext): StubFile {
  const file = ctx.state.catalogue.files.find((candidate) => candidate.id === ctx.params.id && candidate.storeId === ctx.store?.id);
  if (!file) throw new HttpError(404, FILE_NOT_FOUND_MESSAGE);
  return file;
}

function contentType(ctx: RequestContext): string {
  const header = ctx.headers["content-type"];
  return (Array.isArray(header) ? header[0] : header)?.split(";")[0]?.trim().toLowerCase() ?? "";
}

export const fileRoutes: RouteDefinition[] = [
  {
    method: "POST",
    path: "/files/presign",
    handler: (ctx) => {
      const body = bodyOf(ctx);
      const mimeType = requiredText(body, "mimeType", "Informe o tipo do arquivo.");
      const originalName = requiredText(body, "originalName", "Informe o nome do arquivo.");
      const sizeBytes = body.sizeBytes;
      if (typeof sizeBytes !== "number" || !Number.isInteger(sizeBytes) || sizeBytes < 0) throw new HttpError(400, "Informe o tamanho do arquivo.");
      if (sizeBytes > MAX_FILE_BYTES) throw new HttpError(413, FILE_TOO_LARGE_MESSAGE);
      const category = typeof body.category === "string" && body.category !== "" ? body.category : "misc";
      const refusal = typeRefusal(category, mimeType);
      if (refusal) throw new HttpError(422, refusal);
      const file: StubFile = {
        id: newId("file"),
        storeId: ctx.store!.id,
        mimeType,
        originalName,
        sizeBytes,
        category,
        uploadToken: randomBytes(16).toString("hex"),
        status: "pending",
        bytes: null,
      };
      ctx.state.catalogue.files.push(file);
      const presignedUrl = `${baseUrl(ctx)}/files/${encodeURIComponent(file.id)}/upload?token=${file.uploadToken}`;
      return json({ file: toFileAnswer(ctx, file), presignedUrl }, 201);
    },
  },
  {
    method: "PUT",
    path: "/files/:id/upload",
    public: true,
    handler: (ctx) => {
      const file = ctx.state.catalogue.files.find((candidate) => candidate.id === ctx.params.id);
      if (!file || file.status !== "pending" || ctx.query.get("token") !== file.uploadToken) throw new HttpError(403, UPLOAD_REFUSED_MESSAGE);
      if (contentType(ctx) !== file.mimeType.toLowerCase()) throw new HttpError(400, "Tipo do arquivo diferente do informado.");
      if (ctx.rawBody.length > MAX_FILE_BYTES) throw new HttpError(413, FILE_TOO_LARGE_MESSAGE);
      if (!contentMatches(file.mimeType, ctx.rawBody)) throw new HttpError(400, CONTENT_MISMATCH_MESSAGE);
      file.bytes = Buffer.from(ctx.rawBody);
      file.status = "uploaded";
      return { status: 200 };
    },
  },
  {
    method: "PATCH",
    path: "/files/:id/confirm",
    handler: (ctx) => {
      const file = storeFile(ctx);
      if (file.status === "pending" || !file.bytes) throw new HttpError(409, FILE_NOT_UPLOADED_MESSAGE);
      if (bodyOf(ctx).sizeBytes !== file.bytes.length) throw new HttpError(400, FILE_SIZE_MISMATCH_MESSAGE);
      file.sizeBytes = file.bytes.length;
      file.status = "confirmed";
      return json(toFileAnswer(ctx, file));
    },
  },
  // Public: the address goes into <img> tags, which carry no bearer, and the logo shows on the
  // customer's public quote page. What it serves can never act as a page: the type is not sniffed,
  // and the policy lets an SVG opened on its own draw but neither run script nor load anything.
  {
    method: "GET",
    path: "/files/:id/content",
    public: true,
    handler: (ctx) => {
      const file = ctx.state.catalogue.files.find((candidate) => candidate.id === ctx.params.id);
      if (!file || file.status !== "confirmed" || !file.bytes) throw new HttpError(404, FILE_NOT_FOUND_MESSAGE);
      return { status: 200, headers: { "Content-Type": file.mimeType, "Cache-Control": "no-store", ...SERVED_FILE_HEADERS, "Content-Disposition": inlineDisposition(file.originalName) }, body: file.bytes };
    },
  },
];
