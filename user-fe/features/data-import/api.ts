// The import calls: the same kept file goes with each, with the mapping and options as JSON.

import { apiJson, pathSegment } from "@/shared/api";
import type { ImportKind } from "./fields";
import type { ImportCommitResult, ImportOptions, ImportParseResult, ImportPreview } from "./records";

export * from "./records";

function importFormData(file: File, options?: ImportOptions): FormData {
  const form = new FormData();
  form.append("file", file, file.name);
  if (options !== undefined) form.append("options", JSON.stringify(options));
  return form;
}

const importPath = (kind: ImportKind, step: string) => "/imports/" + pathSegment(kind) + "/" + step;

export const importApi = {
  parse: (kind: ImportKind, file: File) => apiJson<ImportParseResult>(importPath(kind, "parse"), { method: "POST", body: importFormData(file) }),
  preview: (kind: ImportKind, file: File, options: ImportOptions) =>
    apiJson<ImportPreview>(importPath(kind, "preview"), { method: "POST", body: importFormData(file, options) }),
  // The key makes a commit retried after a lost answer write once.
  commit: (kind: ImportKind, file: File, options: ImportOptions, idempotencyKey: string) =>
    apiJson<ImportCommitResult>(importPath(kind, "commit"), { method: "POST", body: importFormData(file, options), headers: { "Idempotency-Key": idempotencyKey } }),
};
