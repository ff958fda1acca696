// The stock entry from a supplier's NF-e XML: the upload reads and proposes, the confirmation
// (the same file again with the decisions) books stock, supplier and payables. The confirmation
// honours an Idempotency-Key, so a retry after a lost answer books the invoice once.

import type { RequestContext, RouteDefinition } from "../context.js";
import { requireFeature } from "../features.js";
import { idempotent } from "../idempotency.js";
import { bookNfe, readConfirmation } from "../inventory/nfe-confirm.js";
import { checkNfeFor, nfeProposal } from "../inventory/nfe-proposal.js";
import { NFE_FILE_MISSING_MESSAGE, nfeFileText, readNfe } from "../inventory/nfe-read.js";
import { multipartOf } from "../multipart.js";
import { json } from "../reply.js";

const xmlImportOn = requireFeature("inventory_xml_import");

async function readUpload(ctx: RequestContext) {
  const form = await multipartOf(ctx, NFE_FILE_MISSING_MESSAGE);
  const document = readNfe(await nfeFileText(form));
  checkNfeFor(ctx.state, ctx.store?.id ?? "", document);
  return { form, document };
}

async function partsFingerprint(ctx: RequestContext): Promise<string> {
  try {
    const form = await multipartOf(ctx, NFE_FILE_MISSING_MESSAGE);
    return JSON.stringify([await nfeFileText(form), form.get("payload")]);
  } catch {
    // Unreadable: the handler refuses it; the raw bytes stand for it meanwhile.
    return ctx.rawBody.toString("base64");
  }
}

export const inventoryNfeRoutes: RouteDefinition[] = [
  {
    method: "POST",
    path: "/inventory/nfe-xml",
    guards: [xmlImportOn],
    handler: async (ctx) => {
      const { document } = await readUpload(ctx);
      return json(nfeProposal(ctx.state, ctx.store?.id ?? "", document, new Date()));
    },
  },
  {
    method: "POST",
    path: "/inventory/nfe-xml/confirm",
    guards: [xmlImportOn],
    handler: idempotent(
      async (ctx) => {
        const { form, document } = await readUpload(ctx);
        const storeId = ctx.store?.id ?? "";
        const confirmation = readConfirmation(ctx.state, storeId, document, form.get("payload"));
        return json(bookNfe(ctx.state, storeId, document, confirmation, ctx.user?.name ?? ""), 201);
      },
      { fingerprint: partsFingerprint },
    ),
  },
];
