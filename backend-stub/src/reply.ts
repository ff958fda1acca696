// What a route answers. A handler returns a Reply; the server turns it into bytes and headers.

export interface Reply {
  status: number;
  headers?: Record<string, string>;
  /**
   * A Buffer, typed array or ArrayBuffer: sent as bytes. string: sent as text (text/plain unless a Content-Type
   * header is given). undefined: no body. Anything else: JSON.
   */
  body?: unknown;
}

export function json(body: unknown, status = 200, headers: Record<string, string> = {}): Reply {
  return { status, headers, body: body === undefined ? null : body };
}

export function noContent(): Reply {
  return { status: 204 };
}

export function text(body: string, status = 200, contentType = "text/plain; charset=utf-8"): Reply {
  return { status, headers: { "Content-Type": contentType }, body };
}

export interface DownloadOptions {
  contentType?: string;
  /** File name; written in both the plain form (ASCII fallback) and the RFC 5987 UTF-8 form. */
  filename?: string;
  /** The whole Content-Disposition value, when a test needs an exact form; wins over filename. */
  contentDisposition?: string;
}

export function download(content: Uint8Array | ArrayBuffer | string, options: DownloadOptions = {}): Reply {
  const headers: Record<string, string> = {
    "Content-Type": options.contentType ?? "application/octet-stream",
  };
  const disposition = options.contentDisposition ?? (options.filename === undefined ? undefined : attachmentDisposition(options.filename));
  if (disposition !== undefined) headers["Content-Disposition"] = disposition;
  return { status: 200, headers, body: typeof content === "string" ? Buffer.from(content, "utf8") : content };
}

// Control characters (NUL, line breaks, C1), bidirectional controls (a right-to-left override
// turns "fdp.exe" into what reads as "exe.pdf") and path separators never reach a saved name.
const UNSAFE_IN_FILE_NAMES = /[\u0000-\u001f\u007f-\u009f\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069/\\]/g;

export function safeFileName(name: string): string {
  return name.replace(UNSAFE_IN_FILE_NAMES, "");
}

export function attachmentDisposition(unsafeName: string): string {
  const filename = safeFileName(unsafeName);
  const asciiFallback = filename.normalize("NFD").replace(/[\u0300-\u036f]/g, "").replace(/[^\x20-\x7e]|["\\]/g, "_");
  const encoded = encodeURIComponent(filename).replace(/['()*]/g, (c) => "%" + c.charCodeAt(0).toString(16).toUpperCase());
  return `attachment; filename="${asciiFallback}"; filename*=UTF-8''${encoded}`;
}

/**
 * The bytes of a typed array or ArrayBuffer, else undefined. Not `instanceof`: a test under jsdom
 * hands over arrays of another realm, which instanceof does not recognise.
 */
export function asBytes(body: unknown): Buffer | undefined {
  if (ArrayBuffer.isView(body)) return Buffer.from(body.buffer, body.byteOffset, body.byteLength);
  if (Object.prototype.toString.call(body) === "[object ArrayBuffer]") return Buffer.from(body as ArrayBuffer);
  return undefined;
}

/** Serialises a Reply's body; `contentType` is the header to add when the Reply set none. */
export function encodeBody(body: unknown): { bytes: Buffer | undefined; contentType: string | undefined } {
  if (body === undefined) return { bytes: undefined, contentType: undefined };
  const bytes = asBytes(body);
  if (bytes) return { bytes, contentType: "application/octet-stream" };
  if (typeof body === "string") return { bytes: Buffer.from(body, "utf8"), contentType: "text/plain; charset=utf-8" };
  return { bytes: Buffer.from(JSON.stringify(body), "utf8"), contentType: "application/json; charset=utf-8" };
}
