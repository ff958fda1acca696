// An import's request: the sheet of the uploaded file and the options sent with it (the mapping of
// fields to columns, whether existing records are updated, and for titles the direction and the
// default category). Options are checked whole before any row is read.

import { HttpError } from "../errors.js";
import { multipartOf } from "../multipart.js";
import { FIELD_HEADERS, REQUIRED_FIELDS, type ImportKind, type Mapping } from "./headers.js";
import { RowCells } from "./plan.js";
import { readSheet, type Sheet } from "./sheet.js";
import type { RequestOf } from "../request.js";

const FILE_MISSING_MESSAGE = "Envie a planilha no campo file.";
const OPTIONS_MISSING_MESSAGE = "Informe as opções da importação.";
const REQUIRED_LABELS: Record<string, string> = { name: "Nome", dueDate: "Data de vencimento", amount: "Valor do documento" };

interface ImportOptions {
  mapping: Mapping;
  updateExisting: boolean;
  direction: "receivable" | "payable";
  defaultCategoryId: string | null;
}

export interface ImportRun {
  sheet: Sheet;
  options: ImportOptions;
  rows: RowCells[];
}

const refuse = (message: string): never => {
  throw new HttpError(422, message);
};

async function fileBytes(form: FormData): Promise<Uint8Array> {
  const file = form.get("file");
  if (file === null || typeof file === "string") refuse(FILE_MISSING_MESSAGE);
  return new Uint8Array(await (file as Blob).arrayBuffer());
}

export async function readUpload(ctx: RequestOf<unknown>): Promise<{ form: FormData; sheet: Sheet }> {
  const form = await multipartOf(ctx, FILE_MISSING_MESSAGE);
  return { form, sheet: await readSheet(await fileBytes(form)) };
}

/** The file's bytes and the options' text: what makes two commits the same commit. */
export async function uploadFingerprint(ctx: RequestOf<unknown>): Promise<string> {
  try {
    const form = await multipartOf(ctx, FILE_MISSING_MESSAGE);
    return JSON.stringify([Buffer.from(await fileBytes(form)).toString("base64"), form.get("options")]);
  } catch {
    return ctx.rawBody.toString("base64");
  }
}

function readMapping(raw: unknown, kind: ImportKind, columns: number): Mapping {
  if (typeof raw !== "object" || raw === null || Array.isArray(raw)) return refuse("Mapeamento inválido.");
  const keys = FIELD_HEADERS[kind].map((field) => field.key);
  const mapping: Mapping = Object.fromEntries(keys.map((key) => [key, null]));
  for (const [key, column] of Object.entries(raw)) {
    if (!keys.includes(key)) refuse(`Campo desconhecido no mapeamento: ${key}.`);
    if (column !== null && (!Number.isInteger(column) || (column as number) < 0 || (column as number) >= columns)) refuse(`Coluna inválida para o campo ${key}.`);
    mapping[key] = column as number | null;
  }
  const missing = REQUIRED_FIELDS[kind].filter((key) => mapping[key] === null);
  if (missing.length > 0) refuse("Escolha a coluna de: " + missing.map((key) => REQUIRED_LABELS[key]).join(", ") + ".");
  return mapping;
}

function readOptions(form: FormData, kind: ImportKind, sheet: Sheet): ImportOptions {
  const text = form.get("options");
  if (typeof text !== "string") return refuse(OPTIONS_MISSING_MESSAGE);
  let raw: Record<string, unknown>;
  try {
    raw = JSON.parse(text) as Record<string, unknown>;
  } catch {
    return refuse(OPTIONS_MISSING_MESSAGE);
  }
  if (typeof raw !== "object" || raw === null || Array.isArray(raw)) return refuse(OPTIONS_MISSING_MESSAGE);
  const mapping = readMapping(raw.mapping, kind, sheet.headers.length);
  if (typeof raw.updateExisting !== "boolean") refuse("Informe se os cadastros existentes são atualizados.");
  if (kind !== "titles") {
    if (raw.direction !== undefined || raw.defaultCategoryId !== undefined) refuse("Direção e categoria padrão são só das contas em aberto.");
    return { mapping, updateExisting: raw.updateExisting as boolean, direction: "receivable", defaultCategoryId: null };
  }
  if (raw.updateExisting) refuse("Contas em aberto não se atualizam pela importação: importe só as novas.");
  if (raw.direction !== "receivable" && raw.direction !== "payable") refuse("Direção inválida: use receivable ou payable.");
  const category = raw.defaultCategoryId ?? null;
  if (category !== null && typeof category !== "string") refuse("Categoria padrão inválida.");
  return { mapping, updateExisting: false, direction: raw.direction as ImportOptions["direction"], defaultCategoryId: category as string | null };
}

export async function readRun(ctx: RequestOf<unknown>, kind: ImportKind): Promise<ImportRun> {
  const { form, sheet } = await readUpload(ctx);
  const options = readOptions(form, kind, sheet);
  return { sheet, options, rows: sheet.rows.map((row) => new RowCells(row, options.mapping)) };
}
