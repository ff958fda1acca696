// Reading a multipart/form-data request body (file uploads) with the platform's own parser.

import type { RequestOf } from "./request.js";
import { HttpError } from "./errors.js";

/** The request's form; anything that is not a readable multipart body is refused with 422 and the message. */
export async function multipartOf(ctx: RequestOf<unknown>, refusal: string): Promise<FormData> {
  const header = ctx.headers["content-type"];
  const contentType = Array.isArray(header) ? header[0] : header;
  if (!contentType?.toLowerCase().startsWith("multipart/form-data")) throw new HttpError(422, refusal);
  try {
    return await new Response(new Uint8Array(ctx.rawBody), { headers: { "Content-Type": contentType } }).formData();
  } catch {
    throw new HttpError(422, refusal);
  }
}
