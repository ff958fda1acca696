// Which file types each upload may carry, and whether the bytes are what the type says. Product
// photos are JPEG, PNG or WebP; the logo (and any other image slot) may also be an SVG, which is
// served so that it cannot run script (see files.ts).

const PHOTO_TYPES = ["image/jpeg", "image/png", "image/webp"] as const;
const IMAGE_TYPES = [...PHOTO_TYPES, "image/svg+xml"] as const;

const PHOTO_TYPE_REFUSED_MESSAGE = "Tipo de arquivo não aceito: envie uma imagem JPEG, PNG ou WebP.";
const IMAGE_TYPE_REFUSED_MESSAGE = "Tipo de arquivo não aceito: envie uma imagem JPEG, PNG, WebP ou SVG.";
export const CONTENT_MISMATCH_MESSAGE = "O conteúdo do arquivo não confere com o tipo informado.";

/** The refusal for a type that the category does not take, or null when it takes it. */
export function typeRefusal(category: string, mimeType: string): string | null {
  const type = mimeType.toLowerCase();
  if (category === "products") return (PHOTO_TYPES as readonly string[]).includes(type) ? null : PHOTO_TYPE_REFUSED_MESSAGE;
  return (IMAGE_TYPES as readonly string[]).includes(type) ? null : IMAGE_TYPE_REFUSED_MESSAGE;
}

const startsWith = (bytes: Buffer, signature: number[], at = 0) => signature.every((byte, index) => bytes[at + index] === byte);
const ascii = (text: string) => [...text].map((character) => character.charCodeAt(0));

// An SVG is text whose first element is <svg>, after an optional BOM, XML declaration, comments
// and doctype.
const SVG_START = /^\uFEFF?\s*(<\?xml[^>]*\?>\s*)?(<!--[\s\S]*?-->\s*)*(<!DOCTYPE[^>]*>\s*)?(<!--[\s\S]*?-->\s*)*<svg[\s>]/i;

/** Whether the bytes begin the way files of that type begin. */
export function contentMatches(mimeType: string, bytes: Buffer): boolean {
  switch (mimeType.toLowerCase()) {
    case "image/jpeg":
      return startsWith(bytes, [0xff, 0xd8, 0xff]);
    case "image/png":
      return startsWith(bytes, [0x89, ...ascii("PNG\r\n\x1a\n")]);
    case "image/webp":
      return startsWith(bytes, ascii("RIFF")) && startsWith(bytes, ascii("WEBP"), 8);
    case "image/svg+xml":
      return SVG_START.test(bytes.subarray(0, 4096).toString("utf8"));
    default:
      return false;
  }
}
