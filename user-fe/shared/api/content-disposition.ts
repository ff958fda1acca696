// File names of downloads. Servers send the RFC 5987 form (filename*=UTF-8''rel%C3%A1torio.pdf)
// for names with accents, usually beside a plain ASCII fallback (filename="relatorio.pdf").

const EXTENDED = /filename\*\s*=\s*([^;]*)/i;
const PLAIN = /filename\s*=\s*"?([^";]*)/i;

function extendedName(header: string): string | null {
  const value = EXTENDED.exec(header)?.[1].trim();
  const encoded = value ? /^utf-8''(.*)$/i.exec(value)?.[1] : undefined;
  if (encoded === undefined) return null;
  try {
    return decodeURIComponent(encoded);
  } catch {
    return null;
  }
}

export function fileNameFromContentDisposition(header: string | null): string | null {
  if (!header) return null;
  const extended = extendedName(header);
  if (extended) return extended;
  const plain = PLAIN.exec(header)?.[1].trim();
  return plain ? plain : null;
}
